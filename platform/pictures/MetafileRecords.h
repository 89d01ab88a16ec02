#pragma once

#include "platform/pictures/Picture.h"
#include "platform/pictures/RecordBytes.h"

#include <QByteArray>
#include <QSize>

#include <optional>

// What the EMF and WMF players share around their records.
namespace MetafileRecords {

// The points of all a file's records together, counted record by record.
class PointCount
{
public:
    // False once the file holds more than drawing programs write, which
    // would only cost time and memory to draw.
    bool add(const RecordBytes &record)
    {
        m_points += record.pointsRead();
        return m_points <= RecordBytes::LargestFilePointCount;
    }

private:
    uint64_t m_points = 0;
};

// The picture of a file whose header gave `size` (none: the file is not
// of the format, `notOfFormat`), played once to find damage (`damaged`).
inline Result<Picture> decode(const QByteArray &data, std::optional<QSize> size, Picture::MetafilePlayer play,
                              Failure notOfFormat, Failure damaged)
{
    if (!size)
        return notOfFormat;
    if (std::optional<Picture> picture = Picture::fromMetafile(data, play, *size))
        return *std::move(picture);
    return damaged;
}

} // namespace MetafileRecords
