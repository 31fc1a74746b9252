#include "VPEngine.h"

#include "runtime/application.h"

#include <QTest>

// Without the engine library the binding says so in the "VPE" box and binds nothing.
class TestVPEMissing : public QObject {
    Q_OBJECT
private slots:
    void missingLibraryIsReported() {
        QList<runtime::MessageRequest> seen;
        runtime::Application::instance()->messages().setAnswerer([&](const runtime::MessageRequest &r) {
            seen << r;
            return QMessageBox::Ok;
        });
        QVERIFY(!VPEngine::load());
        QVERIFY(!VPEngine::isLoaded());
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].caption, QString("VPE"));
        QCOMPARE(seen[0].text, QString("Could not load VPE-DLL!"));
        QCOMPARE(seen[0].icon, QMessageBox::Critical);
        QVERIFY(seen[0].owner == nullptr);
        QVERIFY(!VPEngine::entry(55));
        VPEngine::release(); // nothing to release: no harm
    }
};

int main(int argc, char **argv) {
    runtime::Application app(argc, argv);
    TestVPEMissing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vpe_missing.moc"
