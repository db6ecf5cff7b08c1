// Where the job's pages go: a printer, a PDF file (of the writer or of the printer), HTML,
// RTF, JPEG pictures, or the preview. A file is written beside its target and put in its
// place whole, so a failed export never leaves half a file where a good one was.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/mfc/CFile.h"
#include "platform/report/CReportJob.h"
#include "platform/report/CReportJobState.h"
#include "platform/report/CReportPreview.h"
#include "platform/report/ReportWriters.h"
#include "resources/StringTable.h"

namespace {

// Turns the laid-out pages in m_pages into printed sheets or export files. PrintEnd chooses
// between preview, printer and export, and WriteExport then chooses by format. PDF and printer
// output share PaintPages, pictures come page by page from PageImage, and HTML and RTF are
// produced as text from a WriterInput. Each export builds its complete bytes in memory before
// WriteTargets checks the targets and replaces files. A recorded failure leaves its file and cause
// in m_failedFile and m_failedCause for FailureMessage, while m_written gains names only after a
// successful write.
CString Upper(const CString &s) {
    CString u = s;
    u.MakeUpper();
    return u;
}

// The name is matched without regard to case, and an empty or unknown one gives A4. Only "custom"
// reads paperWidth and paperHeight, in millimetres.
QPageSize PaperOf(const CPrinterConfig &c) {
    const QString p = QString::fromStdString(c.paper).toLower();
    if (p == QLatin1String("a3"))
        return QPageSize(QPageSize::A3);
    if (p == QLatin1String("a5"))
        return QPageSize(QPageSize::A5);
    if (p == QLatin1String("letter"))
        return QPageSize(QPageSize::Letter);
    if (p == QLatin1String("legal"))
        return QPageSize(QPageSize::Legal);
    if (p == QLatin1String("custom"))
        return QPageSize(QSizeF(c.paperWidth, c.paperHeight), QPageSize::Millimeter);
    return QPageSize(QPageSize::A4);
}

void Configure(QPrinter &printer, const CPrinterConfig &c) {
    // The job's own printer name goes before the session's. With both empty no name is set, and
    // QPrinter keeps the default it chose itself.
    const std::string &name = c.name.empty() ? SessionPrinterName() : c.name;
    if (!name.empty())
        printer.setPrinterName(QString::fromStdString(name));
    // Full page and zero margins put the origin at the paper's corner. The items' positions
    // already include the layout's margins, so a printer margin would shift them a second time.
    printer.setFullPage(true);
    printer.setPageSize(PaperOf(c));
    printer.setPageOrientation(c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setCopyCount(c.copies);
    printer.setCollateCopies(c.collate);
    // 1 turns on the long side, 2 on the short side; any other value prints one side only.
    printer.setDuplex(c.duplex == 1   ? QPrinter::DuplexLongSide
                      : c.duplex == 2 ? QPrinter::DuplexShortSide
                                      : QPrinter::DuplexNone);
    printer.setColorMode(c.color ? QPrinter::Color : QPrinter::GrayScale);
    // Zero or less keeps the resolution the printer was constructed with.
    if (c.resolution > 0)
        printer.setResolution(c.resolution);
}

// A PDF document that ends as a writer ends it: the offset after "startxref" points at the
// cross-reference table, and "%%EOF" closes the file.
bool IsWholePdf(const QByteArray &bytes) {
    // 64 bytes hold both end marks and the offset between them; trimming removes the line end
    // after "%%EOF", which would defeat endsWith.
    QByteArray tail = bytes.right(64).trimmed();
    if (!tail.endsWith("%%EOF"))
        return false;
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    bool number = false;
    // 9 and 5 are the lengths of "startxref" and "%%EOF". For a tail of "startxref", newline,
    // "1234", newline, "%%EOF" (20 characters, at = 0), mid(9, 6) takes the number with its line
    // ends, and trimming leaves 1234.
    const qlonglong offset = tail.mid(at + 9, tail.size() - at - 9 - 5).trimmed().toLongLong(&number);
    // The offset must lie inside the bytes and lead to the word "xref", so a document cut in the
    // middle does not pass. A PDF with a cross-reference stream instead of a table would be
    // refused too.
    return number && offset >= 0 && offset < bytes.size() && bytes.mid(offset, 4) == "xref";
}

} // namespace

// Shared by the PDF writer, both printer paths and PrintPagesTo. The device must be configured
// beforehand, since begin() opens it and starts its first page.
bool CReportJob::PaintPages(QPagedPaintDevice &device) const {
    QPainter p;
    if (!p.begin(&device))
        return false;
    const double dpi = device.logicalDpiX();
    for (size_t i = 0; i < m_pages.size(); ++i) {
        // begin() has already supplied the first page; calling newPage() for it as well would put
        // an empty sheet in front.
        if (i > 0 && !device.newPage())
            break;
        // CurrentPage() answers with this number while a page is painted; the reset to 0
        // afterwards makes it fall back to the number of pages.
        m_paintingPage = m_pages[i].number;
        report::PaintPage(m_pages[i], p, dpi, m_draw);
    }
    m_paintingPage = 0;
    return p.end();
}

// The index counts from 0, and one out of range gives a null image. m_paintingPage is set around
// the drawing as in PaintPages.
QImage CReportJob::PageImage(int index, double dpi) const {
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return QImage();
    const CReportPage &page = m_pages[static_cast<size_t>(index)];
    m_paintingPage = page.number;
    QImage image = report::PageImage(page, m_layout.pageWidth, m_layout.pageHeight, dpi, m_draw);
    m_paintingPage = 0;
    return image;
}

int CReportJob::WritePdf(const CString &path) const {
    // painted into memory, then put in the file's place whole through the file layer
    QByteArray bytes;
    // Declared outside the block so that writer and buffer are gone before the bytes are examined.
    bool ok = false;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        // The sheet is the layout's own size, whereas PrintToMemory takes its paper from the
        // printer settings.
        writer.setPageSize(QPageSize(QSizeF(m_layout.pageWidth, m_layout.pageHeight), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setTitle(QString::fromStdString(m_layout.title));
        writer.setCreator(QStringLiteral("Orvalin"));
        ok = PaintPages(writer);
    }
    if (!ok || !IsWholePdf(bytes)) {
        Failed(path, kNotMade);
        return kErrExport;
    }
    return WriteTarget(path, bytes);
}

namespace {

constexpr unsigned kMsgExportFailed = 29262; // the file and the cause
constexpr unsigned kCauseDiskFull = 29263;
constexpr unsigned kCauseNoRight = 29264;
constexpr unsigned kCauseReadOnly = 29265;
constexpr unsigned kCauseFolder = 29266;
constexpr unsigned kCauseNoFolder = 29267;
constexpr unsigned kCauseNotRegular = 29268;
constexpr unsigned kCauseNotMade = 29269;
// Unlike the other cause texts, this one is a format that receives the cause's number.
constexpr unsigned kCauseOther = 29270;
constexpr unsigned kCauseLink = 29273;
constexpr unsigned kCauseProjectName = 29278;
constexpr unsigned kCauseTheProject = 29279;

// System error numbers and the job's own codes share this one switch, so a code of the job must
// not equal an errno value listed here.
CString CauseText(int cause) {
    switch (cause) {
    // A quota or a file-size limit is reported with the same text as a full disk.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return LoadStringId(kCauseDiskFull);
    case EACCES:
    case EPERM:
        return LoadStringId(kCauseNoRight);
    case EROFS:
        return LoadStringId(kCauseReadOnly);
    case EISDIR:
        return LoadStringId(kCauseFolder);
    case ENOENT:
    case ENOTDIR:
        return LoadStringId(kCauseNoFolder);
    case CReportJob::kNotRegular:
        return LoadStringId(kCauseNotRegular);
    case CReportJob::kLink:
        return LoadStringId(kCauseLink);
    case CReportJob::kNotMade:
        return LoadStringId(kCauseNotMade);
    case CReportJob::kProjectName:
        return LoadStringId(kCauseProjectName);
    case CReportJob::kTheProject:
        return LoadStringId(kCauseTheProject);
    default:
        return CString::Formatted(LoadStringId(kCauseOther).c_str(), cause);
    }
}

} // namespace

CString CReportJob::FailureMessage() const {
    return FailureMessage(m_failedFile, m_failedCause);
}

// Needs no recorded failure: the file and the cause come from the caller.
CString CReportJob::FailureMessage(const CString &file, int cause) {
    return CString::Formatted(LoadStringId(kMsgExportFailed).c_str(), file.c_str(), CauseText(cause).c_str());
}

// Translates what stands in the target's place into a cause; 0 means that nothing there prevented
// the replacement.
int CReportJob::CauseOfTarget(TargetKind kind) {
    switch (kind) {
    case TargetKind::folder:
        return EISDIR;
    case TargetKind::link:
        return kLink;
    case TargetKind::other:
        return kNotRegular;
    default:
        return 0;
    }
}

// PDF, FILE and any unknown format fall through to "pdf".
const char *CReportJob::ExtensionOf(const CString &format) {
    const CString f = Upper(format);
    return f == "HTML" ? "html" : f == "RTF" ? "rtf" : f == "PICTURE_JPEG" ? "jpg" : "pdf";
}

// An empty result means that no file is written, as for PRN. Only a name without a suffix is
// extended: "report" becomes "report.html" for HTML, while "report.txt" stays as it is.
CString CReportJob::ExportFileOf(const CString &file, const CString &format) {
    const CString f = Upper(format);
    if (file.IsEmpty() || f == "PRN")
        return CString();
    QString path = QString::fromStdString(file.str());
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QLatin1String(ExtensionOf(f));
    return CString(path.toStdString());
}

// The suffix is tested first, so a project's suffix is refused even where no such file exists yet.
int CReportJob::ProjectCause(const CString &file, const CString &project) {
    const QString suffix = QFileInfo(QString::fromStdString(file.str())).suffix().toLower();
    if (suffix == QLatin1String("ov1") || suffix == QLatin1String("ov3"))
        return kProjectName;
    // the file the name leads to, through links too, against the project's
    struct stat target {
    }, own{};
    // Device and inode together identify a file, so another spelling, a symbolic link or a hard
    // link to the project is recognised. A target that does not exist fails stat() and cannot be
    // the project.
    if (!project.IsEmpty() && ::stat(file.c_str(), &target) == 0 && ::stat(project.c_str(), &own) == 0 &&
        target.st_dev == own.st_dev && target.st_ino == own.st_ino)
        return kTheProject;
    return 0;
}

void CReportJob::Failed(const CString &path, int cause) const {
    m_failedFile = path;
    m_failedCause = cause;
}

int CReportJob::WriteTarget(const CString &path, const QByteArray &bytes) const {
    return WriteTargets({{path, bytes}});
}

int CReportJob::WriteTargets(const std::vector<std::pair<CString, QByteArray>> &files) const {
    // a report never takes a project's place
    for (const auto &[path, bytes] : files) {
        // The whole set is checked before anything is written, so one refused name leaves all
        // targets untouched.
        if (const int cause = ProjectCause(path, ExportOption("Export.Project")); cause != 0) {
            Failed(path, cause);
            return kErrExport;
        }
    }
    // only a regular file is replaced: a folder, a FIFO, a device or a link of the name stays;
    // a set of pages goes in place only when every page is written
    std::vector<FileToWrite> set;
    // constData() points into the caller's arrays, so files must stay unchanged until the
    // replacement is done.
    for (const auto &[path, bytes] : files)
        set.push_back(FileToWrite{path, bytes.constData(), static_cast<size_t>(bytes.size())});
    // Index of the file being handled, declared outside the try block so that the handlers can
    // name the file that failed.
    size_t at = 0;
    try {
        const int cause = CauseOfTarget(ReplaceRegularFiles(set, at));
        if (cause != 0) {
            Failed(files[at].first, cause);
            return kErrExport;
        }
    } catch (const CFileException &e) {
        // A cause of 0 would read as no failure, so an exception without a system error is
        // recorded as kNotMade.
        Failed(files[at].first, e.m_lOsError != 0 ? e.m_lOsError : kNotMade);
        return kErrExport;
    } catch (const CException &) {
        Failed(files[at].first, kNotMade);
        return kErrExport;
    }
    return kOk;
}

bool CReportJob::PrintToMemory(QByteArray &bytes) const {
    // an anonymous file in memory that the printer opens by its name
    const int fd = ::memfd_create("orvalin-export", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = false;
    {
        QPrinter printer(QPrinter::HighResolution);
        Configure(printer, m_printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The descriptor must stay open until the printer is done: the path leads through it, and
        // the memory file has no other name.
        printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(fd));
        ok = PaintPages(printer);
    } // the printer writes the document's end when it goes
    if (ok) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        // Zero means nothing was written; the upper limit is 2^31 bytes, 2 GiB.
        ok = size > 0 && size <= (off_t(1) << 31);
        if (ok) {
            bytes.resize(static_cast<qsizetype>(size));
            // A short read counts as a failure, since the rest of the array would not be the
            // document.
            ok = ::pread(fd, bytes.data(), static_cast<size_t>(size), 0) == size;
        }
    }
    ::close(fd);
    // A write the engine did not report (a file-size limit) leaves a document without its end.
    return ok && IsWholePdf(bytes);
}

// The folder applies only to a relative name: "a" with folder "/tmp" and format HTML gives
// "/tmp/a.html", while "/home/a" ignores the folder.
CString CReportJob::ExportTarget() const {
    CString file = ExportOption("Export.File");
    if (file.IsEmpty())
        return CString();
    const CString folder = ExportOption("Export.Path");
    QString path = QString::fromStdString(file.str());
    if (!folder.IsEmpty() && QFileInfo(path).isRelative())
        path = QDir(QString::fromStdString(folder.str())).filePath(path);
    return ExportFileOf(CString(path.toStdString()), m_format);
}

int CReportJob::WriteExport() {
    const CString format = Upper(m_format);
    report::WriterInput in;
    // The writers receive a pointer to the job's pages, not a copy.
    in.pages = &m_pages;
    in.pageWidth = m_layout.pageWidth;
    in.pageHeight = m_layout.pageHeight;
    in.title = m_layout.title;
    in.draw = m_draw;
    if (format == "PDF") {
        const CString target = ExportTarget();
        if (target.IsEmpty() || WritePdf(target) != kOk)
            return kErrExport;
        m_written.push_back(target);
        return kOk;
    }
    if (format == "HTML" || format == "RTF") {
        const bool html = format == "HTML";
        const CString target = ExportTarget();
        if (target.IsEmpty())
            return kErrExport;
        const std::string text = html ? report::WriteHtml(in) : report::WriteRtf(in);
        if (WriteTarget(target, QByteArray::fromStdString(text)) != kOk)
            return kErrExport;
        m_written.push_back(target);
        return kOk;
    }
    if (format == "PICTURE_JPEG") {
        const CString target = ExportTarget();
        if (target.IsEmpty())
            return kErrExport;
        double dpi = 150.0;
        // Text that is no number keeps 150 dpi; a number is held between 20 and 600, so 1200
        // becomes 600 and 0 becomes 20.
        if (double r = 0.0; CReportCondition::ToNumber(ExportOption("Picture.Resolution").str(), r))
            dpi = std::clamp(r, 20.0, 600.0);
        // Compared as text: only "1" and "8" change the picture, anything else leaves it as
        // painted.
        const CString bits = ExportOption("Picture.BitsPerPixel");
        const QFileInfo info(QString::fromStdString(target.str()));
        std::vector<std::pair<CString, QByteArray>> set;
        for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) {
            QImage image = PageImage(i, dpi);
            if (bits == "1") {
                // JPEG knows no single bit: black and white in grey levels
                image = image.convertToFormat(QImage::Format_Grayscale8);
                // One byte per pixel after the conversion, so x indexes the line directly. Grey
                // 159 becomes black and 160 white.
                for (int y = 0; y < image.height(); ++y) {
                    uchar *line = image.scanLine(y);
                    for (int x = 0; x < image.width(); ++x)
                        line[x] = line[x] < 160 ? 0 : 255;
                }
            } else if (bits == "8") {
                image = image.convertToFormat(QImage::Format_Grayscale8);
            }
            // The first page keeps the target's name and later ones are numbered from 2: out.jpg,
            // out_2.jpg, out_3.jpg. completeBaseName() keeps inner dots, so a.b.jpg is followed by
            // a.b_2.jpg.
            const QString path = i == 0
                                     ? info.filePath()
                                     : info.dir().filePath(info.completeBaseName() +
                                                           QStringLiteral("_%1.").arg(i + 1) + info.suffix());
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            const CString file(path.toStdString());
            // A page that cannot be encoded ends the export before any file of the set is touched.
            if (!image.save(&buffer, "JPG", 90)) {
                Failed(file, kNotMade);
                return kErrExport;
            }
            set.emplace_back(file, std::move(bytes));
        }
        // the pages of an older set are replaced only together
        if (WriteTargets(set) != kOk)
            return kErrExport;
        for (const auto &page : set)
            m_written.push_back(page.first);
        return kOk;
    }
    if (format == "FILE") {
        const CString target = ExportTarget();
        if (target.IsEmpty())
            return kErrExport;
        // The printer's PDF engine tells of no failed write: it paints into memory, and only a
        // whole document is put in the target's place, through the file layer that reports a
        // full disk and leaves the old file as it was.
        QByteArray bytes;
        if (!PrintToMemory(bytes)) {
            Failed(target, kNotMade);
            return kErrExport;
        }
        if (WriteTarget(target, bytes) != kOk)
            return kErrExport;
        m_written.push_back(target);
        return kOk;
    }
    return kErrExport;
}

int CReportJob::PrintEnd() {
    if (!m_started)
        return kErrNotStarted;
    // Whatever is left of a split record is dropped here, so a caller must repeat PrintFields
    // until it no longer returns kDidNotFit.
    m_pending.reset();
    const CString format = Upper(m_format);
    // Nothing is painted yet; the pages stay in m_pages for PreviewDisplay.
    if (m_destination == ReportDestination::Preview)
        return kOk;
    // An export in the format PRN goes on to the printer below.
    if (m_destination == ReportDestination::Export && format != "PRN")
        return WriteExport();
    QPrinter printer(QPrinter::HighResolution);
    Configure(printer, m_printer);
    // QPrinter turns to PDF output when it finds no printer to use; that counts as an error here.
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat)
        return kErrPrinter;
    return PaintPages(printer) ? kOk : kErrPrinter;
}

// exec() blocks until the preview is closed, so the job, passed by reference, outlives it.
int CReportJob::PreviewDisplay(QWidget *parent) {
    if (m_pages.empty())
        return kErrNotStarted;
    CReportPreview preview(parent, *this);
    preview.exec();
    return kOk;
}

// Applies no settings of its own; ConfigurePrinter gives the caller's printer those that PrintEnd
// uses.
int CReportJob::PrintPagesTo(QPrinter &printer) const {
    return PaintPages(printer) ? kOk : kErrPrinter;
}

void CReportJob::ConfigurePrinter(QPrinter &printer) const {
    Configure(printer, m_printer);
}
