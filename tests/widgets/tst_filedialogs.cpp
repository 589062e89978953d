// The file types and the save dialog every export goes through: a name typed
// without the type's extension gets it, and a chooser can answer instead.

#include "helpers/filetypes.h"
#include "widgets/filedialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Types `name` into the dialog that will be open, then accepts or cancels it;
// the dialog's object name goes to `dialogName` when given.
void answerDialog(const QString &name, bool accept, QString *dialogName = nullptr)
{
    QTimer::singleShot(20, [name, accept, dialogName] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            answerDialog(name, accept, dialogName);
            return;
        }
        if (dialogName)
            *dialogName = dialog->objectName();
        if (!accept) {
            dialog->reject();
            return;
        }
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT
private slots:
    void types();
    void addsSuffix_data();
    void addsSuffix();
    void existingFileIsAskedAbout();
    void cancel();
    void startsWhereTheLastFileWent();
    void chooserAnswersInstead();
};

void TestFileDialogs::types()
{
    QCOMPARE(&FileTypes::PDF(), &FileTypes::PDF());
    QCOMPARE(FileTypes::PDF().dialogFilter(), QStringLiteral("PDF (*.pdf)"));
    QCOMPARE(FileTypes::CSV().dialogFilter(), QStringLiteral("CSV (*.csv)"));
    QCOMPARE(FileTypes::Rtf().dialogFilter(), QStringLiteral("Rich Text Format (*.rtf)"));
    QCOMPARE(FileTypes::PNG().defaultSuffix(), QStringLiteral("png"));
    QCOMPARE(FileTypes::OpenTypeFont().extensions,
             (QStringList{QStringLiteral(".otf"), QStringLiteral(".ttf"), QStringLiteral(".ttc")}));
    // Fonts are read whatever the case of their names.
    QCOMPARE(FileTypes::OpenTypeFont().dialogFilter(),
             QStringLiteral("OpenType/TrueType (*.otf *.ttf *.ttc *.OTF *.TTF *.TTC)"));
    QVERIFY(FileTypes::OpenTypeFont().matches(QStringLiteral("/x/NotoSansCJK-Regular.TTC")));
    QVERIFY(!FileTypes::OpenTypeFont().matches(QStringLiteral("/x/font.otf.txt")));
}

void TestFileDialogs::addsSuffix_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("pdf") << "pdf" << "x" << "x.pdf";
    QTest::newRow("csv") << "csv" << "x" << "x.csv";
    QTest::newRow("rtf") << "rtf" << "x" << "x.rtf";
    QTest::newRow("suffix already typed") << "pdf" << "y.pdf" << "y.pdf";
    QTest::newRow("suffix typed in capitals") << "rtf" << "y.RTF" << "y.RTF";
    // Qt takes "004" for the suffix and adds none of its own.
    QTest::newRow("pdf, a name with a dot of its own") << "pdf" << "Noto Sans 2.004" << "Noto Sans 2.004.pdf";
    QTest::newRow("csv, a name with a dot of its own") << "csv" << "Noto Sans 2.004" << "Noto Sans 2.004.csv";
    QTest::newRow("rtf, a name with a dot of its own") << "rtf" << "Noto Sans 2.004" << "Noto Sans 2.004.rtf";
    QTest::newRow("another type's suffix") << "csv" << "list.pdf" << "list.pdf.csv";
}

void TestFileDialogs::addsSuffix()
{
    QFETCH(QString, typeName);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    const FileType &type = typeName == "pdf" ? FileTypes::PDF() : typeName == "csv" ? FileTypes::CSV() : FileTypes::Rtf();
    QTemporaryDir dir;
    answerDialog(dir.filePath(typed), true);
    const QString path = FileDialogs::getSaveFileName(nullptr, dir.filePath(QStringLiteral("proposed")), type);
    QCOMPARE(path, dir.filePath(saved));
}

void TestFileDialogs::existingFileIsAskedAbout()
{
    // "v 1.0" becomes "v 1.0.pdf", which exists: the dialog comes again with
    // that name, so its own question about replacing the file is asked.
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("v 1.0.pdf")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QStringList proposedAgain;
    answerDialog(dir.filePath(QStringLiteral("v 1.0")), true);
    // Waits for the second dialog however slowly it comes (a sanitizer build
    // on a loaded machine takes its time); a fixed delay could fire between
    // the two and leave the second one open for ever.
    QTimer again;
    QElapsedTimer waited;
    waited.start();
    connect(&again, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const QStringList files = dialog->selectedFiles();
        if (files == QStringList{existing.fileName()} || waited.elapsed() > 120000) {
            proposedAgain = files;
            again.stop();
            dialog->reject();
        }
    });
    again.start(20);
    QCOMPARE(FileDialogs::getSaveFileName(nullptr, QStringLiteral("x"), FileTypes::PDF()), QString());
    QCOMPARE(proposedAgain, QStringList{existing.fileName()});
}

void TestFileDialogs::startsWhereTheLastFileWent()
{
    FileDialogs::rememberFolderOf(QString());
    // At first Documents, else home: never the working directory.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir(documents).removeRecursively();
    QCOMPARE(FileDialogs::startFolder(), QDir::homePath());
    QVERIFY(QDir().mkpath(documents));
    QCOMPARE(FileDialogs::startFolder(), documents);

    // The dialog opens there, and the next one where the file went.
    QTemporaryDir dir;
    QStringList opened;
    const auto answer = [&](const QString &typed) {
        QTimer::singleShot(20, [&opened, typed] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            opened << dialog->directory().absolutePath();
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(typed);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    };
    answer(dir.filePath(QStringLiteral("a.csv")));
    QCOMPARE(FileDialogs::getSaveFileName(nullptr, QStringLiteral("a"), FileTypes::CSV()), dir.filePath(QStringLiteral("a.csv")));
    answer(QStringLiteral("b"));
    QCOMPARE(FileDialogs::getSaveFileName(nullptr, QStringLiteral("b"), FileTypes::PDF()), dir.filePath(QStringLiteral("b.pdf")));
    QCOMPARE(opened, (QStringList{documents, QFileInfo(dir.path()).absoluteFilePath()}));
    QVERIFY(QDir(documents).removeRecursively());
    FileDialogs::rememberFolderOf(QString());
}

void TestFileDialogs::cancel()
{
    QString dialogName;
    answerDialog(QString(), false, &dialogName);
    QCOMPARE(FileDialogs::getSaveFileName(nullptr, QStringLiteral("x"), FileTypes::PDF(), QString(),
                                         QStringLiteral("SaveSomethingDialog")),
             QString());
    QCOMPARE(dialogName, QStringLiteral("SaveSomethingDialog"));
}

void TestFileDialogs::chooserAnswersInstead()
{
    QWidget parent;
    QList<std::tuple<QWidget *, QString, const FileType *>> asked;
    // One that puts the dialog back while it answers still answers.
    const FileDialogs::Chooser previous =
        FileDialogs::setChooser([&](QWidget *p, const QString &name, const FileType &type) {
            asked.append({p, name, &type});
            FileDialogs::setChooser({});
            return QStringLiteral("/chosen/Noto Sans 2.004");
        });
    QVERIFY(!previous);
    // What it answers is the path: no dialog shows, nothing is added.
    QCOMPARE(FileDialogs::getSaveFileName(&parent, QStringLiteral("Noto Sans 2.004"), FileTypes::Rtf()),
             QStringLiteral("/chosen/Noto Sans 2.004"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(std::get<0>(asked.first()), &parent);
    QCOMPARE(std::get<1>(asked.first()), QStringLiteral("Noto Sans 2.004"));
    QCOMPARE(std::get<2>(asked.first()), &FileTypes::Rtf());

    // Put back, the dialog asks again.
    answerDialog(QString(), false);
    QCOMPARE(FileDialogs::getSaveFileName(&parent, QStringLiteral("x"), FileTypes::PDF()), QString());
    QCOMPARE(asked.size(), 1);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
