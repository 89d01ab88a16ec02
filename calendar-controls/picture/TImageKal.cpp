/*
 * Implements the picture box of a calendar page. Setting a name emits OnModify when the name
 * differs, then either loads the file or clears the picture held in the ShownPicture cache, and
 * asks for a repaint. Painting places that picture centred in the control at its natural size.
 */
#include "calendar-controls/picture/TImageKal.h"

#include <QPainter>

TImageKal::TImageKal(QWidget *parent) : QWidget(parent) {}

Result<> TImageKal::setFileName(const QString &fileName)
{
    // Emitted before the name is stored, so a listener still reads the old name through
    // FileName().
    if (fileName != m_fileName)
        emit OnModify(this);
    m_fileName = fileName;
    if (m_fileName.isEmpty()) {
        m_shown.setPicture({});
        update();
        return {};
    }
    // Built aside and swapped in only on success: a failed load keeps the
    // picture shown before.
    Result<class Picture> loaded = Picture::load(m_fileName);
    // On failure m_fileName already holds the new name while m_shown keeps the old picture.
    if (!loaded)
        return Failure{loaded.error()};
    m_shown.setPicture(*std::move(loaded));
    update();
    return {};
}

void TImageKal::setFileName(const QString &fileName, class Picture loaded)
{
    if (fileName != m_fileName)
        emit OnModify(this);
    m_fileName = fileName;
    m_shown.setPicture(std::move(loaded));
    update();
}

void TImageKal::Clear()
{
    // An empty name clears and never fails.
    (void)setFileName(QString());
}

QRectF TImageKal::pictureTarget() const
{
    const QSize size = m_shown.picture().size();
    // Integer division centres the picture, with the spare pixel going right and below: in a
    // 101-wide box a 30-wide picture starts at (101 - 30) / 2 = 35. In a 10-wide box it starts at
    // -10 and overhangs both sides.
    return QRectF(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TImageKal::Draw(QPainter &painter) const
{
    m_shown.paint(painter, pictureTarget(), rect());
}

void TImageKal::DrawInto(QPainter &painter, const QRectF &target) const
{
    m_shown.picture().draw(painter, target);
}

void TImageKal::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Draw(painter);
}

void TImageKal::mouseDoubleClickEvent(QMouseEvent *)
{
    emit OnDblClick(this);
}
