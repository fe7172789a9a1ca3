// The program's file dialogs on the offscreen platform: they open in the folder they are given
// or, when it is not there (an account without a desktop folder), in its nearest existing
// parent, with the file's name left for the user rather than taken from the missing folder.
#include "qt_user_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void startFolder_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("opened"); // relative to the temporary folder
        QTest::newRow("there") << "docs"
                               << "docs";
        QTest::newRow("missing") << "Desktop"
                                 << "";
        QTest::newRow("missing, two deep") << "gone/Desktop"
                                           << "";
        QTest::newRow("a file, not a folder") << "docs/note.txt"
                                              << "docs";
        QTest::newRow("untidy") << "docs/../docs//"
                                << "docs";
    }
    void startFolder()
    {
        QFETCH(QString, asked);
        QFETCH(QString, opened);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("docs"));
        QFile note(root.filePath("docs/note.txt"));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        const QString expected = QDir::cleanPath(root.path() + "/" + opened);
        QCOMPARE(r8::dialogStartFolder(root.path() + "/" + asked), expected);
    }

    void startFolderEdges()
    {
        QCOMPARE(r8::dialogStartFolder(QString()), QString()); // the dialog chooses
        QCOMPARE(r8::dialogStartFolder("/"), QStringLiteral("/"));
    }

    // The real save dialog asked to open a desktop folder that is not there.
    void saveDialogOffersNoNameOfItsOwn()
    {
        QTemporaryDir home;
        r8::QtUserPrompts prompts;
        QString shownFolder;
        QString shownName = QStringLiteral("<no dialog>");
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                return;
            }
            shownFolder = dialog->directory().absolutePath();
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                shownName = name->text();
            }
            dialog->reject();
        });
        const QString chosen = prompts.saveFileName(
            QStringLiteral("Save File"), home.filePath("Desktop"), QStringLiteral("Profile(*.pf)"));
        QCOMPARE(chosen, QString());
        QCOMPARE(shownFolder, QDir(home.path()).absolutePath());
        QCOMPARE(shownName, QString());
    }
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
