#include "trainer/backup/TJina_obnova.h"
#include "trainer/test-support/TestBank.h"

#include "platform/test-support/TestFiles.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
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
        if (TestFiles::canActAsOtherUser())
            QVERIFY(TestFiles::giveToOtherUser(planted));

        {
            TJina_obnova dialog(bank, program.path() + u'/');
            dialog.show();
            QCOMPARE(dialog.chosenFolder(), zaloha);
            QTRY_COMPARE(listed(dialog), files);
            // Listed files swapped for pipes and back, again and again: the
            // list reads the folder anew each time, and a file it takes for
            // a plain one may be a pipe by the time it would be opened.
            std::atomic<bool> swapping = true;
            std::thread swapper([&swapping, zaloha, name = files.first()] {
                const QByteArray target = QFile::encodeName(QDir(zaloha).filePath(name));
                const QByteArray pipe = QFile::encodeName(QDir(zaloha).filePath(QStringLiteral(".pipe")));
                const QByteArray file = QFile::encodeName(QDir(zaloha).filePath(QStringLiteral(".file")));
                for (int round = 0; swapping; ++round) {
                    if (round % 2 == 0) {
                        ::mkfifo(pipe.constData(), 0666);
                        ::rename(pipe.constData(), target.constData());
                    } else {
                        ::close(::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666));
                        ::rename(file.constData(), target.constData());
                    }
                }
            });
            QTest::qWait(1500);
            swapping = false;
            swapper.join();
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
