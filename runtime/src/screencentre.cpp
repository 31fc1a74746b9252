/*
 * Centres a top-level window on its screen's available area, frame included, before the first
 * show, when only the window manager can estimate the frame. expectedFrameMargins uses Qt's own X
 * connection. It checks that the window manager lists _NET_REQUEST_FRAME_EXTENTS as supported,
 * sends that request and polls the window's _NET_FRAME_EXTENTS until it appears or the wait ends.
 * centreOnScreen centres the framed rectangle and moves the client area inside it. Each helper
 * makes one round trip and yields a null value when there is no reply.
 */
#include "runtime/screencentre.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace runtime {

namespace {

// libxcb replies are allocated with malloc and belong to the caller, so they are released with
// free.
struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

// How long start-up waits for the window manager's estimate at most.
constexpr int AnswerWaitMs = 250;

// Creates the atom if the server lacks it, as only_if_exists is 0; a failed request gives
// XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window) {
    const XcbReply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return reply ? reply->root : XCB_NONE;
}

bool supports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t feature) {
    const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so a 40-byte list holds ten atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i)
        if (atoms[i] == feature)
            return true;
    return false;
}

std::optional<QMargins> frameExtents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents) {
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // Anything but four 32-bit values, including no property yet, counts as no answer, and the
    // caller keeps polling.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * 4)
        return std::nullopt;
    // QMargins takes left, top, right, bottom, so the second and third values swap places.
    const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // Left, right, top, bottom.
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

} // namespace

std::optional<QMargins> expectedFrameMargins(QWidget &window) {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c || !window.isWindow())
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    const xcb_window_t root = rootOf(c, id);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (root == XCB_NONE || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !supports(c, root, request))
        return std::nullopt;

    // The window manager estimates the frame of a window not yet mapped and sets it on the window.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    QElapsedTimer waited;
    waited.start();
    // Polls about every 5 ms until AnswerWaitMs has passed, since the window manager answers in
    // its own time.
    do {
        if (std::optional<QMargins> margins = frameExtents(c, id, extents))
            return margins;
        QThread::msleep(5);
    } while (waited.elapsed() < AnswerWaitMs);
    return std::nullopt;
}

void centreOnScreen(QWidget &window) {
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    // Before the first show the platform knows no frame yet: the client area stands for it
    // unless the window manager tells.
    const QMargins frame = expectedFrameMargins(window).value_or(QMargins());
    QRect framed = window.geometry().marginsAdded(frame);
    framed.moveCenter(screen->availableGeometry().center());
    // With a frame of 2 on the left and 24 on top, the client corner lies 2 right of and 24 below
    // the framed corner.
    const QPoint client = framed.topLeft() + QPoint(frame.left(), frame.top());
    // A window's position counts from the frame the platform knows of, none so far.
    window.move(client - (window.geometry().topLeft() - window.pos()));
}

} // namespace runtime
