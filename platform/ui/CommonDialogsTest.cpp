/*
 * Checks that the picture dialog's preview draws a picture at its natural size when it fits the
 * square and scaled to fit when it is larger. A timer waits for the real modal dialog to open,
 * moves its cursor to a red bitmap, copies the preview's pixmap and rejects the dialog.
 */
#include "platform/ui/CommonDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class CommonDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void previewDrawsThePictureAtItsSize_data();
    void previewDrawsThePictureAtItsSize();
};

void CommonDialogsTest::previewDrawsThePictureAtItsSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("wider than the preview") << QSize(640, 480) << QSize(200, 150);
    QTest::newRow("taller than the preview") << QSize(100, 400) << QSize(50, 200);
    QTest::newRow("smaller, at its own size") << QSize(30, 20) << QSize(30, 20);
}

// The picture under the cursor is drawn once, straight into the preview's
// size: never an image of its natural size kept or scaled at each paint.
void CommonDialogsTest::previewDrawsThePictureAtItsSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, "BMP"));

    QPixmap previewed;
    QTimer poll;
    // Runs inside the dialog's own modal loop, every 10 ms, until the dialog stands open.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        // The cursor comes to the file.
        emit dialog->currentChanged(path);
        if (const auto *preview = dialog->findChild<QLabel *>(QStringLiteral("Preview")))
            previewed = preview->pixmap();
        dialog->reject();
    });
    poll.start(10);
    // No script is installed, so the real dialog opens.
    OpenPictureDialog dialog(QStringLiteral("Bitmapy (*.bmp)|*.bmp"));
    // Rejected from the timer, so Execute reports no choice.
    QVERIFY(!dialog.Execute(nullptr));
    QCOMPARE(previewed.size(), shown);
    // The centre pixel shows the picture's red.
    QCOMPARE(previewed.toImage().pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
}

QTEST_MAIN(CommonDialogsTest)
#include "CommonDialogsTest.moc"
