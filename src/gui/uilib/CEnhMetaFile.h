#pragma once
// A picture of the picture table (ORVPICT): an enhanced metafile, converted once to SVG
// (libemf2svg) and drawn with Qt SVG into a rectangle, keeping its proportions.
//
// The pages show the drawings smaller than they were drawn. Scaled as a whole, their captions
// would shrink to a few pixels and their thin lines fade out, so a picture drawn smaller
// keeps its captions at a readable pixel size (moved apart where they would run into each
// other, and inside the picture) and its lines at least one pixel wide.
//
// The bytes come from a table a user can replace, so they are outside input: a metafile is
// converted only when its records are whole (header, every record inside the file and as
// large as its kind needs, the end record last), and one that fails anywhere is an empty
// picture that draws nothing.

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/WinTypes.h"

class CDC;
class QPainter;
class QSvgRenderer;

class CEnhMetaFile {
public:
    // Converts the metafile's bytes; an empty or damaged metafile gives an empty picture.
    explicit CEnhMetaFile(std::string_view emf);
    ~CEnhMetaFile();
    CEnhMetaFile(const CEnhMetaFile &) = delete;
    CEnhMetaFile &operator=(const CEnhMetaFile &) = delete;

    bool IsEmpty() const { return !m_pSvg; }
    // The extent the metafile was recorded with (device units); empty for an empty picture.
    QSize GetSize() const { return m_Size; }
    const QByteArray &GetSvg() const { return m_Svg; }
    // Plays the picture into r, as large as fits with its proportions, centred; nothing for an
    // empty picture.
    void Play(CDC &dc, const CRect &r) const;
    void Play(QPainter &painter, const QRectF &r) const;

    // Whether the bytes are a whole metafile: the header record with its signature, records of
    // at least 8 bytes in steps of 4 that stay inside the size the header gives, the end record
    // last.
    static bool IsWellFormed(std::string_view emf);

    // The smallest pixel size a caption is drawn with.
    static constexpr int kMinCaptionPixels = 9;
    // A caption as Play draws it into a rectangle: its text, the box it takes and its font's
    // pixel size.
    struct PlacedCaption {
        QString text;
        QRectF box;
        int pixelSize = 0;
    };
    std::vector<PlacedCaption> PlaceCaptions(const QRectF &r) const;

    // The picture of a number of the picture table of theDatenbank, converted when it is first
    // asked for (or when the table holds other bytes for it than last time) and kept; an empty
    // picture when the table or the number is missing or the metafile is damaged.
    static std::shared_ptr<const CEnhMetaFile> FromPictureTable(long number);
    // Forgets the converted pictures (tests that change the table).
    static void ClearCache();
    // How many metafiles were converted so far (tests check the cache with it).
    static int ConversionCount();

private:
    struct Caption {
        QString text;
        QPointF at;     // the start of the baseline's reference, in drawing units
        int anchor = 0; // -1 start, 0 middle, 1 end
        double size = 0;
        bool bold = false;
        QString family;
        QColor colour;
    };
    bool SplitCaptions();
    // The drawing without its captions, its thin lines widened for the scale.
    QSvgRenderer &Lines(double scale) const;
    std::vector<PlacedCaption> Place(const QRectF &fitted, std::vector<const Caption *> *of) const;

    std::unique_ptr<QSvgRenderer> m_pSvg;
    QByteArray m_Svg;
    QByteArray m_Lines; // the SVG without its texts
    std::vector<Caption> m_Captions;
    mutable std::map<int, std::unique_ptr<QSvgRenderer>> m_LinesByScale;
    QSize m_Size;
};
