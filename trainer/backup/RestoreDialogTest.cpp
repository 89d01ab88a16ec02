#include "trainer/backup/TJina_obnova.h"
#include "trainer/test-support/TestBank.h"

#include "platform/files/OtherUser.h"
#include "platform/files/TestFiles.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The restore dialog lists the backup files of the folder being browsed; the
// folder may be shared, and another user may put a named pipe where a backup
// file stood, or beside it. Opening one waits for a writer, so the dialog
// never opens the files it lists: it opens, lists and closes without waiting.
class RestoreDialogTest : public QObject
{
    Q_OBJECT

    // Names in the file list, once the model has read the folder.
    static QStringList listed(const TJina_obnova &dialog)
    {
        QStringList names;
        const QAbstractItemModel *model = dialog.FileListBox1->model();
        const QModelIndex root = dialog.FileListBox1->rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex item = model->index(row, 0, root);
            // What the list draws: the name and its icon.
            (void)model->data(item, Qt::DecorationRole);
            names << model->data(item, Qt::DisplayRole).toString();
        }
        names.sort();
        return names;
    }

private slots:
    void init() { ::alarm(60); } // a dialog that waited would hold the test here
    void cleanup() { ::alarm(0); }

    void pipesInTheFolderAreNotWaitedOn_data()
    {
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QStringList>("files"); // listed
        QTest::newRow("in place of the table's copy") << "Central.z1" << QStringList{QStringLiteral("Central.z2")};
        QTest::newRow("in place of the memo's copy") << "Central.z2" << QStringList{QStringLiteral("Central.z1")};
        QTest::newRow("beside them") << "Old.z1"
                                     << QStringList{QStringLiteral("Central.z1"), QStringLiteral("Central.z2")};
        QTest::newRow("under another name") << "readme"
                                            << QStringList{QStringLiteral("Central.z1"), QStringLiteral("Central.z2")};
    }
    void pipesInTheFolderAreNotWaitedOn()
    {
        QFETCH(QString, pipe);
        QFETCH(QStringList, files);
        QTemporaryDir program;
        QuestionTable bank;
        const QString table = program.filePath(QStringLiteral("central.vqn"));
        QVERIFY(TestBank::make(table, 2));
        bank.setTableName(table);
        const QString zaloha = program.filePath(QStringLiteral("ZALOHA"));
        QVERIFY(QDir().mkpath(zaloha));
        QCOMPARE(::chmod(QFile::encodeName(zaloha).constData(), 01777), 0);
        for (const char *name : {"Central.z1", "Central.z2", "info.txt"})
            TestFiles::put(QDir(zaloha).filePath(QLatin1String(name)), "backup");
        const QString planted = QDir(zaloha).filePath(pipe);
        QFile::remove(planted);
        QCOMPARE(::mkfifo(QFile::encodeName(planted).constData(), 0666), 0);
        if (OtherUser::available())
            QVERIFY(OtherUser::take(planted));

        {
            TJina_obnova dialog(bank, program.path() + u'/');
            dialog.show();
            QCOMPARE(dialog.chosenFolder(), zaloha);
            QTRY_COMPARE(listed(dialog), files);
            // A listed file swapped for a pipe: the list reads the folder again.
            const QByteArray swapped = QFile::encodeName(QDir(zaloha).filePath(QStringLiteral(".swap")));
            QCOMPARE(::mkfifo(swapped.constData(), 0666), 0);
            QCOMPARE(::rename(swapped.constData(), QFile::encodeName(QDir(zaloha).filePath(files.first())).constData()),
                     0);
            QTest::qWait(1000);
            dialog.FileListBox1->viewport()->repaint();
            (void)listed(dialog);
            QVERIFY(dialog.start->isEnabled());
            // Let the list's reading of the folder run a while before the
            // dialog closes, which waits for it.
            QTest::qWait(200);
        }
        QVERIFY(QFileInfo(planted).exists());
    }
};

QTEST_MAIN(RestoreDialogTest)
#include "RestoreDialogTest.moc"
