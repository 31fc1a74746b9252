/*
 * Implements a label that acts as a hyperlink. Property setters store a value and, while
 * ShowUrlHint is on, rebuild the hint from BuildURL. The hint reaches the tooltip only through
 * updateToolTip, which asks effectiveShowHint, so hint text, both hint switches and parent changes
 * all meet there. Pointer enter and leave recolour and restyle the font, and a left press followed
 * by a release inside the label opens the address as it is built at that moment.
 */
#include "JDUrlLabel.h"

#include "runtime/handler.h"
#include "runtime/shell.h"

#include <QEnterEvent>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>
#include <array>

namespace {

// clBlue is the default colour while the pointer is over the label; clNavy is the starting and
// resting colour.
const QColor clBlue(0, 0, 255);
const QColor clNavy(0, 0, 128);

// Indexed by TUrlType, so the order must match the enum: utMail, at 6, gives "mailto:". The empty
// first entry is never used, because utCustom takes CustomURLType as its start.
const std::array<QLatin1StringView, 10> urlStarts = {
    QLatin1StringView(""),          QLatin1StringView("file://"), QLatin1StringView("ftp://"),
    QLatin1StringView("gopher://"), QLatin1StringView("http://"), QLatin1StringView("https://"),
    QLatin1StringView("mailto:"),   QLatin1StringView("news:"),   QLatin1StringView("telnet:"),
    QLatin1StringView("wais:"),
};

// Lower-cases A to Z only; every other character stays as it is.
QString foldAsciiCase(const QString &text) {
    // The copy keeps its length, since each character maps to exactly one. ReplaceAllText relies
    // on this to apply positions found in the folded text to the original.
    QString folded = text;
    for (QChar &c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

QString preferredFontFamily() {
    const QStringList families = QFontDatabase::families();
    const bool hasTahoma = std::any_of(families.begin(), families.end(), [](const QString &family) {
        return family.compare(QLatin1StringView("Tahoma"), Qt::CaseInsensitive) == 0;
    });
    return hasTahoma ? QStringLiteral("Tahoma") : QStringLiteral("Arial");
}

} // namespace

QString ReplaceAllText(const QString &pattern, const QString &replacement, const QString &source) {
    if (pattern.isEmpty())
        return source;
    const QString foldedPattern = foldAsciiCase(pattern);
    const QString foldedSource = foldAsciiCase(source);
    QString result;
    qsizetype restStart = 0;
    for (;;) {
        // Searching the folded copies makes the match case-insensitive for A to Z, while the
        // pieces copied into result come from the unfolded source, so unmatched text keeps its
        // case. For example, pattern "ab", replacement "-" and source "xAbyab" give "x-y-".
        const qsizetype found = foldedSource.indexOf(foldedPattern, restStart, Qt::CaseSensitive);
        if (found < 0)
            break;
        result += QStringView(source).mid(restStart, found - restStart);
        result += replacement;
        // Resuming after the whole match keeps occurrences from overlapping: "aa" in "aaa" is
        // replaced once, and the last "a" stays.
        restStart = found + pattern.size();
    }
    result += QStringView(source).mid(restStart);
    return result;
}

TJDUrlLabel::TJDUrlLabel(QWidget *parent) : QLabel(parent) {
    setFontColor(clNavy);
    QFont labelFont = font();
    labelFont.setFamily(preferredFontFamily());
    setFont(labelFont);
    setCursor(Qt::PointingHandCursor);
    m_detectMouse = true;
    m_underlineOnEnter = true;
    m_activeColor = clBlue;
    m_inactiveColor = clNavy;
    m_urlType = utHttp;
    setShowUrlHint(true);
}

TJDUrlLabel::~TJDUrlLabel() = default;

void TJDUrlLabel::setDetectMouse(bool value) {
    m_detectMouse = value;
    // A label that does not follow the pointer shows itself as a link all the time.
    QFont labelFont = font();
    labelFont.setUnderline(!value);
    setFont(labelFont);
}

void TJDUrlLabel::setShowUrlHint(bool value) {
    m_showUrlHint = value;
    if (value)
        setHint(BuildURL());
    else if (m_hint == BuildURL())
        setHint(QString()); // a hint of the designer's own stays
}

void TJDUrlLabel::setBcc(const QString &value) {
    m_bcc = value;
    rebuildHint();
}

void TJDUrlLabel::setCc(const QString &value) {
    m_cc = value;
    rebuildHint();
}

void TJDUrlLabel::setMailSubject(const QString &value) {
    m_mailSubject = value;
    rebuildHint();
}

void TJDUrlLabel::setURL(const QString &value) {
    m_url = value;
    rebuildHint();
}

void TJDUrlLabel::setMailBody(const QStringList &value) {
    m_mailBody = value;
    rebuildHint();
}

void TJDUrlLabel::setURLType(TUrlType value) {
    m_urlType = value;
    rebuildHint();
}

void TJDUrlLabel::setHint(const QString &value) {
    m_hint = value;
    updateToolTip();
}

void TJDUrlLabel::setShowHint(bool value) {
    m_showHint = value;
    // Choosing a switch of its own detaches the label from its parent's.
    m_parentShowHint = false;
    updateToolTip();
}

void TJDUrlLabel::setParentShowHint(bool value) {
    m_parentShowHint = value;
    updateToolTip();
}

// With ParentShowHint off, the label's own switch decides. Otherwise the first ancestor whose
// "ShowHint" property is valid decides, so a nearer ancestor overrides a farther one.
bool TJDUrlLabel::effectiveShowHint() const {
    if (!m_parentShowHint)
        return m_showHint;
    for (const QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        const QVariant value = ancestor->property("ShowHint");
        if (value.isValid())
            return value.toBool();
    }
    return false;
}

QColor TJDUrlLabel::fontColor() const {
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void TJDUrlLabel::setFontColor(const QColor &color) {
    // Only the enabled look: a disabled label keeps the style's greyed text.
    QPalette labelPalette = palette();
    labelPalette.setColor(QPalette::Active, QPalette::WindowText, color);
    labelPalette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(labelPalette);
}

QString TJDUrlLabel::BuildURL() const {
    if (m_urlType == utCustom)
        return m_customURLType + m_url;
    QString address = urlStarts.at(m_urlType) + m_url;
    if (m_urlType != utMail)
        return address;

    QString body;
    // Every line, the last included, ends with CR LF before the encoding, so {"Hi", "Bye"} becomes
    // "Hi%0D%0ABye%0D%0A".
    for (const QString &line : m_mailBody)
        body += line + QLatin1StringView("\r\n");
    body = ReplaceAllText(QStringLiteral("\r\n"), QStringLiteral("%0D%0A"), body);

    const std::array<std::pair<QLatin1StringView, const QString *>, 4> fields = {{
        {QLatin1StringView("Subject="), &m_mailSubject},
        {QLatin1StringView("Body="), &body},
        {QLatin1StringView("Bcc="), &m_bcc},
        {QLatin1StringView("Cc="), &m_cc},
    }};
    // Fields go in the order Subject, Body, Bcc, Cc, and empty ones are skipped; the first gets
    // '?' and the rest '&'. URL "a@b", subject "x" and Cc "c" give "mailto:a@b?Subject=x&Cc=c".
    bool first = true;
    for (const auto &[name, value] : fields) {
        if (value->isEmpty())
            continue;
        address += first ? u'?' : u'&';
        address += name + *value;
        first = false;
    }
    return address;
}

void TJDUrlLabel::OpenURL(const QString &address) {
    runtime::openUrl(address);
}

void TJDUrlLabel::enterEvent(QEnterEvent *event) {
    // Without DetectMouse the look is left alone, but the handler still runs.
    if (m_detectMouse) {
        setFontColor(m_activeColor);
        if (m_underlineOnEnter)
            setFontStyle(true);
    }
    QLabel::enterEvent(event);
    if (OnMouseEnter)
        runtime::runHandler(OnMouseEnter, this);
}

void TJDUrlLabel::leaveEvent(QEvent *event) {
    if (m_detectMouse) {
        setFontColor(m_inactiveColor);
        // Removes the underline even when UnderlineOnEnter is off, and clears bold, italic and
        // strike-out as well.
        setFontStyle(false);
    }
    QLabel::leaveEvent(event);
    if (OnMouseLeave)
        runtime::runHandler(OnMouseLeave, this);
}

void TJDUrlLabel::mousePressEvent(QMouseEvent *event) {
    // The label takes its own presses, so a click on it is never the parent's.
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
}

void TJDUrlLabel::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // A click needs the press to have started on this label and the release to fall inside it, so
    // dragging off before releasing cancels it.
    const bool clicked = m_leftPressed && rect().contains(event->position().toPoint());
    m_leftPressed = false;
    if (clicked)
        Click();
}

// QWidget's own handler would pass this press on to mousePressEvent. Here m_leftPressed stays
// false, so the release that follows does not click.
void TJDUrlLabel::mouseDoubleClickEvent(QMouseEvent *event) {
    // The second press of a double click is no new click: one address, one open.
    event->accept();
}

void TJDUrlLabel::changeEvent(QEvent *event) {
    // A new parent can change which ancestor answers effectiveShowHint.
    if (event->type() == QEvent::ParentChange)
        updateToolTip();
    QLabel::changeEvent(event);
}

// Builds the address afresh instead of reading the hint, so a CustomURLType change or a
// switched-off URL hint still affects what opens.
void TJDUrlLabel::Click() {
    // Replaces the plain label's click: OnClick is not called.
    OpenURL(BuildURL());
}

void TJDUrlLabel::rebuildHint() {
    // With ShowUrlHint off the hint belongs to the designer and is left untouched.
    if (m_showUrlHint)
        setHint(BuildURL());
}

void TJDUrlLabel::updateToolTip() {
    setToolTip(effectiveShowHint() ? m_hint : QString());
}

void TJDUrlLabel::setFontStyle(bool underline) {
    QFont labelFont = font();
    labelFont.setBold(false);
    labelFont.setItalic(false);
    labelFont.setStrikeOut(false);
    labelFont.setUnderline(underline);
    setFont(labelFont);
}
