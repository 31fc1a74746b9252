/*
 * Qt Test cases for the TJDUrlLabel link label. They cover its starting values, how it builds an
 * address from the URL type and mail fields, when its hint is rebuilt or cleared, how it restyles
 * as the pointer enters and leaves, which clicks open the address, when the hint becomes a
 * tooltip, and the two links set up by applyLinkLabelDesign. Before each test, init builds a fresh
 * host widget with a captioned label and replaces the application shell's opener with a recorder
 * that appends each address to m_opened. cleanup destroys the host first and then removes the
 * opener.
 */
#include "JDUrlLabel.h"
#include "stencil1_links.h"

#include "runtime/application.h"
#include "waitbudget.h"

#include <QEnterEvent>
#include <QFontDatabase>
#include <QPointer>
#include <QtTest>

#include <memory>

// Registers TUrlType with the meta-type system so it can be a QTest column, be read with QFETCH,
// and be carried in a QVariant for the URLType row of the setProperty test.
Q_DECLARE_METATYPE(TUrlType)

namespace {

// The label's starting font colour and inactive colour, as checked in creationValues.
const QColor navy(0, 0, 128);
// The label's starting active colour, shown while the pointer is over a label that follows the
// mouse.
const QColor blue(0, 0, 255);

// Counts the mouse presses and releases that reach a widget.
class MouseCounter : public QObject {
public:
    int presses = 0;
    int releases = 0;

protected:
    // Double clicks count as presses, so a zero press count also proves that the second press of a
    // double click did not reach the host.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            ++presses;
        else if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        // Returning false lets every event go on to the host unchanged; the filter only counts.
        return false;
    }
};

} // namespace

// Every test except creationValues and the window-building ones works on m_label, which init
// recreates inside a new host before each test.
class TestLinkLabel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void creationValues();
    void buildUrl_data();
    void buildUrl();
    void replaceAllText_data();
    void replaceAllText();
    void rebuildingWritesRenewTheHint_data();
    void rebuildingWritesRenewTheHint();
    void customUrlTypeAloneKeepsTheHint();
    void writesLeaveTheHintAloneWhileUrlHintIsOff();
    void showUrlHintOffClearsOnlyTheBuiltAddress_data();
    void showUrlHintOffClearsOnlyTheBuiltAddress();
    void mailBodyIsCopied();
    void detectMouseSwitchesUnderline();
    void pointerEnterAndLeave_data();
    void pointerEnterAndLeave();
    void eventsSeeTheNewLook();
    void realPointerMovesLightTheLink();
    void clickOpensTheAddress();
    void clickOnlyByLeftPressAndReleaseOnTheLabel();
    void doubleClickOpensOnce();
    void hintBecomesTooltipOnlyWhenSwitchedOn_data();
    void hintBecomesTooltipOnlyWhenSwitchedOn();
    void movingToAnotherWindowFollowsItsSwitch();
    void designedLinks();

private:
    // Owns the host widget. The label is its child, so resetting this pointer in cleanup also
    // destroys the label.
    std::unique_ptr<QWidget> m_host;
    // A guarded pointer, so it becomes null when the host takes the label down with it rather than
    // dangling into the next test.
    QPointer<TJDUrlLabel> m_label;
    // Installed on the host only, so it counts just the mouse events that reach the host,
    // including any the label lets through.
    MouseCounter m_hostMouse;
    // Every address the label hands to the shell's opener, in the order given; tests compare it
    // with what a click should open.
    QStringList m_opened;
};

void TestLinkLabel::init() {
    // Cleared first, so addresses opened in an earlier test never show up in this one.
    m_opened.clear();
    // The recorder replaces the real opener, so clicks under test are captured instead of
    // launching anything.
    runtime::Application::instance()->shell().setOpener(
        [this](const QString &address) { m_opened << address; });
    m_host = std::make_unique<QWidget>();
    m_host->resize(300, 100);
    m_host->installEventFilter(&m_hostMouse);
    // The counter object lives as long as the test object, so its counts must be zeroed for each
    // new host.
    m_hostMouse.presses = m_hostMouse.releases = 0;
    // Parented to the host, so the label's lifetime ends with m_host.
    m_label = new TJDUrlLabel(m_host.get());
    m_label->setText(QStringLiteral("Link"));
    // The label spans x 20..100 and y 20..40 of the 300x100 host. Its centre (60,30) is where the
    // pointer and double-click tests aim, and points such as (5,5) or (250,80) lie outside it.
    m_label->setGeometry(20, 20, 80, 20);
}

void TestLinkLabel::cleanup() {
    // The host, and with it the label, goes before the opener is cleared.
    m_host.reset();
    runtime::Application::instance()->shell().clearOpener();
}

// Delivers an enter event straight to the label, with no window or real pointer needed; every
// position in it is the local point (1,1).
static void sendEnter(TJDUrlLabel &label) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
}

// The plain Leave event that a widget gets when the pointer moves off it.
static void sendLeave(TJDUrlLabel &label) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
}

void TestLinkLabel::creationValues() {
    // An unparented label, so the caption and geometry that init gives m_label play no part in
    // these starting values.
    TJDUrlLabel label;
    QCOMPARE(label.fontColor(), navy);
    // The expected family depends on the machine: Tahoma when that family is installed, matched
    // without regard to case, otherwise Arial.
    const bool hasTahoma = QFontDatabase::families().contains(QStringLiteral("tahoma"), Qt::CaseInsensitive);
    QCOMPARE(label.font().family(), hasTahoma ? QStringLiteral("Tahoma") : QStringLiteral("Arial"));
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(label.DetectMouse());
    QVERIFY(label.ShowUrlHint());
    QVERIFY(label.UnderlineOnEnter());
    QCOMPARE(label.ActiveColor(), blue);
    QCOMPARE(label.InactiveColor(), navy);
    QCOMPARE(label.URLType(), utHttp);
    QVERIFY(label.MailBody().isEmpty());
    // Switching the address hint on is the last step of creation: the hint is the empty web address.
    QCOMPARE(label.Hint(), QStringLiteral("http://"));
    // While the label follows the mouse, it shows no underline until the pointer enters.
    QVERIFY(!label.font().underline());
    QVERIFY(label.toolTip().isEmpty());
}

// Each row sets every field that feeds the address. The expected value is also the hint, because
// the URL hint is on from creation.
void TestLinkLabel::buildUrl_data() {
    QTest::addColumn<TUrlType>("type");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QString>("bcc");
    QTest::addColumn<QString>("cc");
    QTest::addColumn<QString>("expected");

    const QStringList none;
    // With utCustom the result is the custom prefix followed by the URL as given. An empty prefix
    // leaves just the URL, and the mail fields are ignored.
    QTest::newRow("custom, empty prefix") << utCustom << ""
                                          << "donation.htm"
                                          << "" << none << ""
                                          << ""
                                          << "donation.htm";
    QTest::newRow("custom prefix") << utCustom << "irc://"
                                   << "host/chan"
                                   << "" << none << ""
                                   << ""
                                   << "irc://host/chan";
    QTest::newRow("custom ignores mail fields") << utCustom << ""
                                                << "box"
                                                << "s" << QStringList{"a"} << "b"
                                                << "c"
                                                << "box";
    QTest::newRow("file") << utFile << "x:"
                          << "/tmp/a"
                          << "" << none << ""
                          << ""
                          << "file:///tmp/a";
    QTest::newRow("ftp") << utFtp << ""
                         << "h"
                         << "" << none << ""
                         << ""
                         << "ftp://h";
    QTest::newRow("gopher") << utGopher << ""
                            << "h"
                            << "" << none << ""
                            << ""
                            << "gopher://h";
    QTest::newRow("http") << utHttp << ""
                          << "host/page"
                          << "" << none << ""
                          << ""
                          << "http://host/page";
    QTest::newRow("http, empty url") << utHttp << ""
                                     << ""
                                     << "" << none << ""
                                     << ""
                                     << "http://";
    QTest::newRow("http ignores mail fields") << utHttp << ""
                                              << "h"
                                              << "s" << QStringList{"a"} << "b"
                                              << "c"
                                              << "http://h";
    QTest::newRow("https") << utHttps << ""
                           << "h"
                           << "" << none << ""
                           << ""
                           << "https://h";
    // news, telnet and wais put a bare colon before the URL, while ftp, gopher, http and https use
    // "://".
    QTest::newRow("news") << utNews << ""
                          << "g"
                          << "" << none << ""
                          << ""
                          << "news:g";
    QTest::newRow("telnet") << utTelnet << ""
                            << "h"
                            << "" << none << ""
                            << ""
                            << "telnet:h";
    QTest::newRow("wais") << utWais << ""
                          << "h"
                          << "" << none << ""
                          << ""
                          << "wais:h";
    QTest::newRow("mail, no fields") << utMail << ""
                                     << "box"
                                     << "" << none << ""
                                     << ""
                                     << "mailto:box";
    // Mail fields follow "mailto:" plus the URL in the fixed order Subject, Body, Bcc, Cc. The
    // first one present is joined with "?" and each later one with "&". Every body line ends in
    // %0D%0A, so ["a","b"] becomes a%0D%0Ab%0D%0A.
    QTest::newRow("mail, subject and body") << utMail << ""
                                            << "box"
                                            << "Hi" << QStringList{"a", "b"} << ""
                                            << ""
                                            << "mailto:box?Subject=Hi&Body=a%0D%0Ab%0D%0A";
    QTest::newRow("mail, cc alone") << utMail << ""
                                    << "box"
                                    << "" << none << ""
                                    << "c"
                                    << "mailto:box?Cc=c";
    // An empty field is left out entirely, with no empty "Body=" and no doubled separator.
    QTest::newRow("mail, blind copy before copy") << utMail << ""
                                                  << "box"
                                                  << "s" << none << "b"
                                                  << "c"
                                                  << "mailto:box?Subject=s&Bcc=b&Cc=c";
    QTest::newRow("mail, body first field") << utMail << ""
                                            << "box"
                                            << "" << QStringList{"x"} << "b"
                                            << ""
                                            << "mailto:box?Body=x%0D%0A&Bcc=b";
    QTest::newRow("mail, all fields") << utMail << ""
                                      << "box"
                                      << "s" << QStringList{"l"} << "b"
                                      << "c"
                                      << "mailto:box?Subject=s&Body=l%0D%0A&Bcc=b&Cc=c";
    // A single empty body line still counts as a body and yields just one %0D%0A.
    QTest::newRow("mail, one empty body line") << utMail << ""
                                               << "box"
                                               << "" << QStringList{""} << ""
                                               << ""
                                               << "mailto:box?Body=%0D%0A";
    // The lines are joined with CR LF and then every CR LF becomes %0D%0A. "a\r\nb" therefore
    // splits into two encoded lines, while the lone "\n" in "c\n" stays as it is.
    QTest::newRow("mail, line break inside a line") << utMail << ""
                                                    << "box"
                                                    << "" << QStringList{"a\r\nb", "c\n"} << ""
                                                    << ""
                                                    << "mailto:box?Body=a%0D%0Ab%0D%0Ac\n%0D%0A";
    // No percent-encoding takes place: the space in the URL and the "&", "=" and "?" in the
    // subject reach the address unchanged.
    QTest::newRow("nothing is encoded") << utMail << ""
                                        << "a b"
                                        << "x&y=z?" << none << ""
                                        << ""
                                        << "mailto:a b?Subject=x&y=z?";
}

void TestLinkLabel::buildUrl() {
    QFETCH(TUrlType, type);
    QFETCH(QString, custom);
    QFETCH(QString, url);
    QFETCH(QString, subject);
    QFETCH(QStringList, body);
    QFETCH(QString, bcc);
    QFETCH(QString, cc);
    QFETCH(QString, expected);

    // The fields are set first and the URL type last, so the hint that the type write rebuilds
    // reflects all of them.
    m_label->setCustomURLType(custom);
    m_label->setMailSubject(subject);
    m_label->setMailBody(body);
    m_label->setBcc(bcc);
    m_label->setCc(cc);
    m_label->setURL(url);
    m_label->setURLType(type);

    // BuildURL is called before and after the hint is read, to show that it only computes and that
    // reading the hint alters neither.
    QCOMPARE(m_label->BuildURL(), expected);
    QCOMPARE(m_label->Hint(), expected);
    QCOMPARE(m_label->BuildURL(), expected); // building changes nothing
}

// ReplaceAllText scans left to right without regard to ASCII letter case. It swaps each match for
// the replacement text exactly as given, resumes after the inserted text, and returns the source
// unchanged for an empty pattern.
void TestLinkLabel::replaceAllText_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("case folded, every occurrence") << "ab"
                                                   << "-"
                                                   << "xABaby"
                                                   << "x--y";
    QTest::newRow("no match") << "zz"
                              << "-"
                              << "xABaby"
                              << "xABaby";
    QTest::newRow("empty pattern") << ""
                                   << "-"
                                   << "xABaby"
                                   << "xABaby";
    QTest::newRow("empty source") << "a"
                                  << "-"
                                  << ""
                                  << "";
    QTest::newRow("upper-case pattern") << "AB"
                                        << "-"
                                        << "ab"
                                        << "-";
    // "aa" in "aaa" matches once at the start. The final "a" cannot begin a second match, so the
    // result is "-a".
    QTest::newRow("no overlap") << "aa"
                                << "-"
                                << "aaa"
                                << "-a";
    // Each "a" in "aba" becomes "aa", and the inserted "aa" is never searched again, giving
    // "aabaa" and not an endless expansion.
    QTest::newRow("inserted text not searched again") << "a"
                                                      << "aa"
                                                      << "aba"
                                                      << "aabaa";
    QTest::newRow("replacement kept as given") << "x"
                                               << "Q"
                                               << "xX"
                                               << "QQ";
    // Folding covers A to Z only, so the accented é does not match É and the source comes back
    // unchanged.
    QTest::newRow("only A to Z folded")
        << QString::fromUtf8("é") << "-" << QString::fromUtf8("É") << QString::fromUtf8("É");
    // This is the replacement that BuildURL's mail body relies on. Only full CR LF pairs are
    // encoded, and the trailing bare "\n" is kept.
    QTest::newRow("line breaks") << "\r\n"
                                 << "%0D%0A"
                                 << "a\r\n\r\nb\n"
                                 << "a%0D%0A%0D%0Ab\n";
    QTest::newRow("whole source") << "abc"
                                  << ""
                                  << "ABC"
                                  << "";
}

void TestLinkLabel::replaceAllText() {
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    // The argument order is pattern, replacement, then the text to search.
    QCOMPARE(ReplaceAllText(pattern, replacement, source), expected);
}

// Each row writes one property by name onto a mail label with an empty URL and a hand-set hint,
// and expects the hint to be rebuilt. For example, URL "h" gives "mailto:h", and switching the
// type to news with no URL gives "news:".
void TestLinkLabel::rebuildingWritesRenewTheHint_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("URL") << "URL" << QVariant("h") << "mailto:h";
    QTest::newRow("URLType") << "URLType" << QVariant::fromValue(utNews) << "news:";
    QTest::newRow("MailSubject") << "MailSubject" << QVariant("s") << "mailto:?Subject=s";
    QTest::newRow("MailBody") << "MailBody" << QVariant(QStringList{"b"}) << "mailto:?Body=b%0D%0A";
    QTest::newRow("Bcc") << "Bcc" << QVariant("b") << "mailto:?Bcc=b";
    QTest::newRow("Cc") << "Cc" << QVariant("c") << "mailto:?Cc=c";
}

void TestLinkLabel::rebuildingWritesRenewTheHint() {
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    m_label->setURLType(utMail);
    m_label->setHint(QStringLiteral("old"));
    // QObject::setProperty returns true only for a declared property. This check therefore fails
    // if the name is missing, instead of quietly adding a dynamic property.
    QVERIFY(m_label->setProperty(property.toLatin1().constData(), value));
    QCOMPARE(m_label->Hint(), expected);
}

// A write to CustomURLType alone does not rebuild the hint, although BuildURL uses the new prefix
// at once. The next write to any rebuilding property brings the hint up to date.
void TestLinkLabel::customUrlTypeAloneKeepsTheHint() {
    m_label->setURLType(utCustom);
    m_label->setURL(QStringLiteral("page"));
    QCOMPARE(m_label->Hint(), QStringLiteral("page"));

    m_label->setCustomURLType(QStringLiteral("my:"));
    QCOMPARE(m_label->BuildURL(), QStringLiteral("my:page"));
    QCOMPARE(m_label->Hint(), QStringLiteral("page"));

    // Cc is already empty, so the value does not change. The hint still renews, which shows that
    // the write itself, not a change of value, causes the rebuild.
    m_label->setCc(QString());
    QCOMPARE(m_label->Hint(), QStringLiteral("my:page"));
}

// While the URL hint is off, writes to URL, type and body leave a hand-set hint alone. Switching
// the hint on again rebuilds it from the current fields at once.
void TestLinkLabel::writesLeaveTheHintAloneWhileUrlHintIsOff() {
    m_label->setShowUrlHint(false);
    m_label->setHint(QStringLiteral("own hint"));
    m_label->setURL(QStringLiteral("h"));
    m_label->setURLType(utMail);
    m_label->setMailBody({QStringLiteral("b")});
    QCOMPARE(m_label->Hint(), QStringLiteral("own hint"));

    m_label->setShowUrlHint(true);
    QCOMPARE(m_label->Hint(), QStringLiteral("mailto:h?Body=b%0D%0A"));
}

void TestLinkLabel::showUrlHintOffClearsOnlyTheBuiltAddress_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the address") << "http://host"
                                 << "";
    QTest::newRow("other text") << "Visit us"
                                << "Visit us";
    QTest::newRow("differs in case only") << "HTTP://HOST"
                                          << "HTTP://HOST";
    QTest::newRow("address with more") << "http://host "
                                       << "http://host ";
}

void TestLinkLabel::showUrlHintOffClearsOnlyTheBuiltAddress() {
    QFETCH(QString, hint);
    QFETCH(QString, expected);

    m_label->setURL(QStringLiteral("host"));
    m_label->setHint(hint);
    // The hint is set while the URL hint is still on, so the rows control exactly what text is
    // present when the switch is turned off.
    m_label->setShowUrlHint(false);
    QVERIFY(!m_label->ShowUrlHint());
    QCOMPARE(m_label->Hint(), expected);
}

// The label keeps its own copy of the body. Appending a line to the caller's list and editing its
// first line afterwards change neither MailBody nor the built address.
void TestLinkLabel::mailBodyIsCopied() {
    QStringList lines{QStringLiteral("a")};
    m_label->setURLType(utMail);
    m_label->setMailBody(lines);
    lines << QStringLiteral("b");
    lines[0] = QStringLiteral("changed");
    QCOMPARE(m_label->MailBody(), QStringList{QStringLiteral("a")});
    QCOMPARE(m_label->BuildURL(), QStringLiteral("mailto:?Body=a%0D%0A"));
}

// With DetectMouse off the label is underlined all the time, and with it on the underline goes
// until the pointer enters. Neither switch alters the hint.
void TestLinkLabel::detectMouseSwitchesUnderline() {
    m_label->setHint(QStringLiteral("kept"));
    m_label->setDetectMouse(false);
    QVERIFY(m_label->font().underline());
    QCOMPARE(m_label->Hint(), QStringLiteral("kept"));
    m_label->setDetectMouse(true);
    QVERIFY(!m_label->font().underline());
    QCOMPARE(m_label->Hint(), QStringLiteral("kept"));
}

// Each row gives the switches and starting boldness, then the expected colour, underline and
// boldness after entering, and the colour and underline after leaving.
void TestLinkLabel::pointerEnterAndLeave_data() {
    QTest::addColumn<bool>("detectMouse");
    QTest::addColumn<bool>("underlineOnEnter");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("enterColor");
    QTest::addColumn<bool>("enterUnderline");
    QTest::addColumn<bool>("enterBold");
    QTest::addColumn<QColor>("leaveColor");
    QTest::addColumn<bool>("leaveUnderline");

    const QColor green(0, 128, 0);
    // Active red, inactive green, starting in its own colour (grey) to see each change.
    QTest::newRow("follows the pointer")
        << true << true << false << QColor(Qt::red) << true << false << green << false;
    // Bold is dropped at the first entry when the label underlines on enter. The row below,
    // without underline on enter, keeps bold at entry and loses it on leaving.
    QTest::newRow("bold lost at first entry")
        << true << true << true << QColor(Qt::red) << true << false << green << false;
    QTest::newRow("no underline on enter")
        << true << false << false << QColor(Qt::red) << false << false << green << false;
    QTest::newRow("no underline on enter, bold lost at leaving")
        << true << false << true << QColor(Qt::red) << false << true << green << false;
    // With DetectMouse off the grey starting colour survives both events, the label stays
    // underlined, and no style is dropped.
    QTest::newRow("detect mouse off: always underlined, colour stays")
        << false << true << false << QColor(Qt::gray) << true << false << QColor(Qt::gray) << true;
    QTest::newRow("detect mouse off keeps bold")
        << false << false << true << QColor(Qt::gray) << true << true << QColor(Qt::gray) << true;
}

void TestLinkLabel::pointerEnterAndLeave() {
    QFETCH(bool, detectMouse);
    QFETCH(bool, underlineOnEnter);
    QFETCH(bool, bold);
    QFETCH(QColor, enterColor);
    QFETCH(bool, enterUnderline);
    QFETCH(bool, enterBold);
    QFETCH(QColor, leaveColor);
    QFETCH(bool, leaveUnderline);

    // The font is made italic, and bold as the row asks, so the test can see which styles enter
    // and leave remove.
    QFont font = m_label->font();
    font.setBold(bold);
    font.setItalic(true);
    m_label->setFont(font);
    m_label->setFontColor(Qt::gray);
    m_label->setActiveColor(Qt::red);
    m_label->setInactiveColor(QColor(0, 128, 0));
    m_label->setUnderlineOnEnter(underlineOnEnter);
    m_label->setDetectMouse(detectMouse);
    QList<QObject *> entered;
    QList<QObject *> left;
    // The handlers record their sender, to show that each event passes the label itself.
    m_label->OnMouseEnter = [&](QObject *sender) { entered << sender; };
    m_label->OnMouseLeave = [&](QObject *sender) { left << sender; };

    // Two rounds show that a style removed in the first round stays removed when the pointer comes
    // back.
    for (int round = 0; round < 2; ++round) {
        sendEnter(*m_label);
        QCOMPARE(m_label->fontColor(), enterColor);
        QCOMPARE(m_label->font().underline(), enterUnderline);
        // A style dropped once stays dropped at the next entry.
        const bool styleDropped = detectMouse && (underlineOnEnter || round > 0);
        // In the first round the row says whether bold survives entry. In later rounds bold
        // survives only with DetectMouse off. For example, with no underline on enter and a bold
        // start, bold is true at the first entry but false at the second.
        QCOMPARE(m_label->font().bold(), round == 0 ? enterBold : bold && !detectMouse);
        // Italic falls at the same moment as bold. With DetectMouse on and no underline on enter,
        // it is still italic at the first entry and plain from the second on.
        QCOMPARE(m_label->font().italic(), !styleDropped);

        sendLeave(*m_label);
        QCOMPARE(m_label->fontColor(), leaveColor);
        QCOMPARE(m_label->font().underline(), leaveUnderline);
        // Leaving drops the style when the label follows the pointer; it never comes back.
        QCOMPARE(m_label->font().bold(), bold && !detectMouse);
        QCOMPARE(m_label->font().italic(), !detectMouse);
    }
    // Both handlers run once per round, in every row, even when DetectMouse is off and the look
    // does not change.
    QCOMPARE(entered, (QList<QObject *>{m_label, m_label}));
    QCOMPARE(left, (QList<QObject *>{m_label, m_label}));
}

// The handlers run after the new colour is applied, so OnMouseEnter already sees the active blue
// and OnMouseLeave the inactive navy.
void TestLinkLabel::eventsSeeTheNewLook() {
    QColor colourAtEnter;
    QColor colourAtLeave;
    m_label->OnMouseEnter = [&](QObject *) { colourAtEnter = m_label->fontColor(); };
    m_label->OnMouseLeave = [&](QObject *) { colourAtLeave = m_label->fontColor(); };
    sendEnter(*m_label);
    sendLeave(*m_label);
    QCOMPARE(colourAtEnter, blue);
    QCOMPARE(colourAtLeave, navy);
}

void TestLinkLabel::realPointerMovesLightTheLink() {
    m_host->show();
    // Real pointer moves need a shown, exposed window. The test stops here if the host never
    // appears.
    QVERIFY(waitbudget::windowExposed(m_host.get()));
    int entered = 0;
    int left = 0;
    m_label->OnMouseEnter = [&](QObject *) { ++entered; };
    m_label->OnMouseLeave = [&](QObject *) { ++left; };

    // The pointer starts at (5,5), outside the label, so the move to the label's centre is a
    // genuine entry.
    QTest::mouseMove(m_host.get(), QPoint(5, 5));
    QTest::mouseMove(m_host.get(), m_label->geometry().center());
    TRY_COMPARE(entered, 1);
    QCOMPARE(m_label->fontColor(), blue);
    QVERIFY(m_label->font().underline());

    // (250,80) lies inside the host but well clear of the label, so this move is a leave.
    QTest::mouseMove(m_host.get(), QPoint(250, 80));
    TRY_COMPARE(left, 1);
    QCOMPARE(m_label->fontColor(), navy);
    QVERIFY(!m_label->font().underline());
}

// A left click hands BuildURL's result to the shell opener. The custom prefix plays no part for a
// mail address, and OnClick is not invoked by these clicks.
void TestLinkLabel::clickOpensTheAddress() {
    m_host->show();
    QVERIFY(waitbudget::windowExposed(m_host.get()));
    int onClickCalls = 0;
    m_label->OnClick = [&](QObject *) { ++onClickCalls; };
    m_label->setURLType(utMail);
    m_label->setURL(QStringLiteral("box"));
    m_label->setMailSubject(QStringLiteral("Hi"));
    m_label->setCustomURLType(QStringLiteral("ignored:"));

    QTest::mouseClick(m_label, Qt::LeftButton);
    QCOMPARE(m_opened, QStringList{QStringLiteral("mailto:box?Subject=Hi")});
    QCOMPARE(onClickCalls, 0);
    // The click is the label's: the panel under it sees nothing.
    QCOMPARE(m_hostMouse.presses, 0);
    QCOMPARE(m_hostMouse.releases, 0);

    // An empty address is handed over all the same.
    m_label->setURLType(utCustom);
    // A custom type with no prefix and no URL builds an empty string, and the click still passes
    // it to the opener as a second entry.
    m_label->setCustomURLType(QString());
    m_label->setURL(QString());
    QTest::mouseClick(m_label, Qt::LeftButton);
    QCOMPARE(m_opened, (QStringList{QStringLiteral("mailto:box?Subject=Hi"), QString()}));
    QCOMPARE(onClickCalls, 0);
}

void TestLinkLabel::clickOnlyByLeftPressAndReleaseOnTheLabel() {
    m_host->show();
    QVERIFY(waitbudget::windowExposed(m_host.get()));
    m_label->setURL(QStringLiteral("h"));

    // Right and middle clicks open nothing.
    QTest::mouseClick(m_label, Qt::RightButton);
    QTest::mouseClick(m_label, Qt::MiddleButton);
    QVERIFY(m_opened.isEmpty());

    // Pressed on the label, released beside it: no click.
    QTest::mousePress(m_label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(m_label, Qt::LeftButton, {}, QPoint(m_label->width() + 30, 5));
    QVERIFY(m_opened.isEmpty());

    // Press and release both fall on the label, so only this pair opens the default http address
    // built from "h".
    QTest::mousePress(m_label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(m_label, Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(m_opened, QStringList{QStringLiteral("http://h")});
}

void TestLinkLabel::doubleClickOpensOnce() {
    m_host->show();
    QVERIFY(waitbudget::windowExposed(m_host.get()));
    m_label->setURL(QStringLiteral("h"));
    // Through the window, so the application turns the second press into a double click.
    QTest::mouseDClick(m_host->windowHandle(), Qt::LeftButton, {}, m_label->geometry().center());
    QCOMPARE(m_opened, QStringList{QStringLiteral("http://h")});
    QCOMPARE(m_hostMouse.presses, 0);
}

// Each row gives the window's ShowHint value, or none, and whether the label follows the window.
// When it does not, the row gives the label's own switch and whether the hint should appear as the
// tooltip.
void TestLinkLabel::hintBecomesTooltipOnlyWhenSwitchedOn_data() {
    QTest::addColumn<QVariant>("windowSwitch");
    QTest::addColumn<bool>("parentShowHint");
    QTest::addColumn<bool>("showHint");
    QTest::addColumn<bool>("shown");

    QTest::newRow("window without a switch") << QVariant() << true << false << false;
    QTest::newRow("window switch off") << QVariant(false) << true << false << false;
    QTest::newRow("window switch on") << QVariant(true) << true << false << true;
    QTest::newRow("own switch on") << QVariant(false) << false << true << true;
    QTest::newRow("own switch off") << QVariant(true) << false << false << false;
}

void TestLinkLabel::hintBecomesTooltipOnlyWhenSwitchedOn() {
    QFETCH(QVariant, windowSwitch);
    QFETCH(bool, parentShowHint);
    QFETCH(bool, showHint);
    QFETCH(bool, shown);

    // The switch sits on the window, two levels above the label.
    QWidget window;
    // An invalid variant means the window gets no ShowHint property at all, which behaves like the
    // switch being off.
    if (windowSwitch.isValid())
        window.setProperty("ShowHint", windowSwitch);
    QWidget panel(&window);
    TJDUrlLabel label(&panel);
    // Setting the label's own switch is what turns ParentShowHint off. The check below proves that
    // only rows that set it stop following the window.
    if (!parentShowHint)
        label.setShowHint(showHint);
    QCOMPARE(label.ParentShowHint(), parentShowHint);
    // Writing the URL rebuilds the hint, and the tooltip shows that hint only when the switch in
    // force is on.
    label.setURL(QStringLiteral("host"));

    QCOMPARE(label.Hint(), QStringLiteral("http://host"));
    QCOMPARE(label.toolTip(), shown ? QStringLiteral("http://host") : QString());

    // Turning the window's switch back to following it re-reads the window.
    label.setParentShowHint(true);
    // Switching back to following the window re-reads its property. A missing property converts to
    // false, so the tooltip empties in that row too.
    QCOMPARE(label.toolTip(), windowSwitch.toBool() ? QStringLiteral("http://host") : QString());
}

// Reparenting alone makes the label re-read the new window's ShowHint: under a hinting window the
// hint appears as the tooltip, and back under the host it goes again.
void TestLinkLabel::movingToAnotherWindowFollowsItsSwitch() {
    QWidget hinting;
    hinting.setProperty("ShowHint", true);
    m_label->setURL(QStringLiteral("h"));
    QVERIFY(m_label->toolTip().isEmpty());
    m_label->setParent(&hinting);
    QCOMPARE(m_label->toolTip(), QStringLiteral("http://h"));
    // The label moves back to the host before the local window goes out of scope, since Qt deletes
    // children along with their parent.
    m_label->setParent(m_host.get());
    QVERIFY(m_label->toolTip().isEmpty());
}

// applyLinkLabelDesign sets the caption, custom address and look of both links. The window's bold
// font is there to show that the links do not inherit it.
void TestLinkLabel::designedLinks() {
    QWidget window;
    QWidget panel7(&window);
    QWidget panel8(&window);
    QFont bold = window.font();
    bold.setBold(true);
    window.setFont(bold);
    // The labels are declared after their panels and window, so they are destroyed first and no
    // parent deletes an object that lives on the stack.
    TJDUrlLabel link1(&panel7);
    TJDUrlLabel link2(&panel8);
    link1.move(33, 5);
    link2.move(46, 5);
    // The labels are placed first, so the check on their positions below proves that the design
    // keeps them where they are.
    applyLinkLabelDesign(link1, link2);

    struct Expected {
        TJDUrlLabel *label;
        QString caption;
        QString address;
    };
    const Expected links[] = {
        {&link1, QStringLiteral("Marlwick"), QStringLiteral("http://www.example.org/")},
        {&link2, QStringLiteral("Donation"), QStringLiteral("http://www.example.org/donation.htm")},
    };
    for (const Expected &expected : links) {
        TJDUrlLabel &label = *expected.label;
        QCOMPARE(label.text(), expected.caption);
        QCOMPARE(label.URLType(), utCustom);
        QVERIFY(label.CustomURLType().isEmpty());
        QCOMPARE(label.URL(), expected.address);
        QCOMPARE(label.BuildURL(), expected.address);
        QCOMPARE(label.Hint(), expected.address);
        QVERIFY(label.toolTip().isEmpty()); // the window's hints are off
        QVERIFY(label.DetectMouse());
        QVERIFY(label.ShowUrlHint());
        QVERIFY(label.UnderlineOnEnter());
        QCOMPARE(label.ActiveColor(), blue);
        QCOMPARE(label.InactiveColor(), navy);
        QCOMPARE(label.font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(label.font().pixelSize(), 11); // 8 points, in whole pixels
        QVERIFY(!label.font().bold());          // not taken from the parent
        QVERIFY(!label.font().italic());
        QVERIFY(!label.font().underline());
        QCOMPARE(label.fontColor(), navy);
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(label.size(), label.sizeHint()); // sized to the caption

        // The designed links keep the default mouse behaviour: blue and underlined while the
        // pointer is in, navy and plain once it leaves.
        sendEnter(label);
        QCOMPARE(label.fontColor(), blue);
        QVERIFY(label.font().underline());
        sendLeave(label);
        QCOMPARE(label.fontColor(), navy);
        QVERIFY(!label.font().underline());
    }
    QCOMPARE(link1.pos(), QPoint(33, 5));
    QCOMPARE(link2.pos(), QPoint(46, 5));

    window.show();
    QVERIFY(waitbudget::windowExposed(&window));
    // The links are clicked in the reverse of their declared order, so the recorded order shows
    // that each click opens its own address.
    QTest::mouseClick(&link2, Qt::LeftButton);
    QTest::mouseClick(&link1, Qt::LeftButton);
    QCOMPARE(m_opened, (QStringList{QStringLiteral("http://www.example.org/donation.htm"),
                                    QStringLiteral("http://www.example.org/")}));
}

int main(int argc, char *argv[]) {
    // The application object must exist before any test runs, because init reaches the shell
    // through Application::instance().
    runtime::Application app(argc, argv);
    TestLinkLabel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_linklabel.moc"
