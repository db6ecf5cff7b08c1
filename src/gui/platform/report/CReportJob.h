#pragma once
// A report job: a layout file, the values the program defines for it, and the pages it lays
// out while the program drives it, then sent to a printer, shown in the preview or exported.
// One job prints one report; a program makes it, runs it once and destroys it.
//
// The program's part, in order:
//   1. Open the layout. Define variables (the whole report) and fields (the current table
//      row); a second definition of a name replaces the first. Set the draw and help handlers.
//   2. PrintStart with the destination (printer, preview or export in a format); for an
//      export the options Export.File, Export.Path, Export.Quiet, Picture.BitsPerPixel,
//      Picture.Resolution. Optionally the options dialog, a printer or a printer file.
//   3. Print() starts a page: its objects (the page layer) are laid out with the values of
//      that moment, and the first table whose condition holds becomes the page's table.
//      PrintFields() lays out one table row from the fields. When the row does not fit on the
//      page it answers kDidNotFit and places nothing: the program calls Print() for the next
//      page and PrintFields() again with the same fields. A row that does not fit on a page
//      of its own is clipped there, or, a rich-text row, split: the rest follows on the next
//      page after the next Print(), still answering kDidNotFit until it is all placed.
//      PrintFieldsEnd() lays out the table's footer rows the same way.
//   4. PrintEnd() sends the pages to the printer or writes the export; for a preview,
//      PreviewDisplay() shows them.
//
// Nothing is ever dropped: a row that waits on kDidNotFit and is then followed by other fields
// is placed before them.

#include <QByteArray>
#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/CFile.h"
#include "platform/mfc/CString.h"
#include "platform/report/CReportPage.h"
#include "platform/report/CReportValue.h"
#include "platform/report/PrinterConfig.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRender.h"

class QWidget;
class QTextDocument;

enum class ReportDestination { Printer, Preview, Export };
// Actions of the preview a program may take away.
enum class ReportPreviewAction { Print, Export };

class CReportJob {
public:
    static constexpr int kOk = 0;
    static constexpr int kDidNotFit = -998;
    static constexpr int kErrNoLayout = -1;
    static constexpr int kErrNotStarted = -2;
    static constexpr int kErrNoTable = -3;
    static constexpr int kErrPrinter = -4;
    static constexpr int kErrExport = -5;
    static constexpr int kCancelled = -99;

    CReportJob();
    ~CReportJob();
    CReportJob(const CReportJob &) = delete;
    CReportJob &operator=(const CReportJob &) = delete;

    // ------------------------------------------------------------ layout
    // Reads the layout file; false (and the message) when it is missing or no layout.
    bool Open(const CString &layoutFile, CString *error = nullptr);
    void SetLayout(const CReportLayout &layout);
    const CReportLayout &Layout() const { return m_layout; }
    bool IsOpen() const { return m_open; }

    // ------------------------------------------------------------ values
    void ClearVariables() { m_variables.clear(); }
    void DefineVariable(const CString &name, const CReportValue &value);
    void DefineVariable(const CString &name, const CString &text) {
        DefineVariable(name, CReportValue::Text(text));
    }
    void ClearFields() { m_fields.clear(); }
    void DefineField(const CString &name, const CReportValue &value);
    void DefineField(const CString &name, const CString &text) {
        DefineField(name, CReportValue::Text(text));
    }
    const CReportValue *Variable(const CString &name) const;
    const CReportValue *Field(const CString &name) const;
    // The text of a name as text references and conditions read it: a field before a
    // variable; "Page" the current page number. False for an unknown name.
    bool Lookup(std::string_view name, std::string &value) const;

    // ------------------------------------------------------------ the program's hooks
    void SetDrawHandler(report::DrawHandler handler) { m_draw = std::move(handler); }
    const report::DrawHandler &DrawHandler() const { return m_draw; }
    // Called with the help context when the user asks for help in a dialog of the job.
    void SetHelpHandler(std::function<void(int context)> handler) { m_help = std::move(handler); }
    void SetHelpContext(int context) { m_helpContext = context; }
    void ShowHelp() const;

    // ------------------------------------------------------------ destination
    // Starts the report: the pages made so far are dropped. format: for an export PDF, HTML,
    // RTF, PICTURE_JPEG, FILE (the printer's output as a PDF file) or PRN (the printer).
    // kErrNoLayout without a layout.
    int PrintStart(ReportDestination destination, const CString &format = CString());
    ReportDestination Destination() const { return m_destination; }
    const CString &ExportFormat() const { return m_format; }
    void SetExportFormat(const CString &format) { m_format = format; }
    void SetExportOption(const CString &key, const CString &value);
    CString ExportOption(const CString &key) const;
    // The files the last export wrote.
    const std::vector<CString> &WrittenFiles() const { return m_written; }
    // The file an export could not write (empty when none failed), and why: the system's
    // error number, or one of the causes below.
    static constexpr int kNotMade = -1;     // the document could not be made
    static constexpr int kNotRegular = -2;  // a FIFO, a device or the like holds the name
    static constexpr int kLink = -3;        // a symbolic link holds the name
    static constexpr int kProjectName = -4; // the name is a project's (".ov1", ".ov3")
    static constexpr int kTheProject = -5;  // the name leads to the project being printed
    const CString &FailedFile() const { return m_failedFile; }
    int FailedCause() const { return m_failedCause; }
    // The user's message of that failure: the file and, in German, why.
    CString FailureMessage() const;
    static CString FailureMessage(const CString &file, int cause);
    // The cause for what stands under a name an export does not replace (a folder, a link or
    // another file that is no regular one); 0 for nothing or a regular file.
    static int CauseOfTarget(TargetKind kind);
    // The extension of an export format's files, without dot ("pdf" for PDF and FILE).
    static const char *ExtensionOf(const CString &format);
    // The file an export in format is written under for the name given: the format's
    // extension added to a name without one (empty for the printer).
    static CString ExportFileOf(const CString &file, const CString &format);
    // Why a report never goes under the name file: kProjectName for a name ending in ".ov1" or
    // ".ov3" in any case, whether or not it exists; kTheProject when it is the very file of
    // project (same device and inode: a hard link or another spelling of its path); else 0.
    // The export option "Export.Project" names the project of a job.
    static int ProjectCause(const CString &file, const CString &project);

    const CPrinterConfig &PrinterConfig() const { return m_printer; }
    void SetPrinterConfig(const CPrinterConfig &config) { m_printer = config; }
    // A named printer; false (nothing changes) when the system has no printer of that name.
    bool SetPrinterName(const CString &name);
    // The system's default printer (the other settings stay).
    void SetPrinterToDefault() { m_printer.name.clear(); }
    // The printer configuration into, and from, a .prt file; a damaged file changes nothing.
    bool SavePrinterConfig(const CString &path) const;
    bool RestorePrinterConfig(const CString &path, CString *error = nullptr);
    // The print options: destination (the printer or one of the allowed formats, ";"
    // separated), printer, copies and export file. kOk, or kCancelled.
    int OptionsDialog(QWidget *parent, const CString &title, const CString &allowedFormats,
                      const CString &defaultFormat);

    // ------------------------------------------------------------ pages
    int Print();
    int PrintFields();
    int PrintFieldsEnd();
    // The number of the page being laid out (or painted); 0 before the first.
    int CurrentPage() const;
    // Whether the page begun last has a table that takes rows (PrintFields).
    bool HasTable() const { return m_table != nullptr; }

    // ------------------------------------------------------------ end
    int PrintEnd();
    // Shows the pages of a preview job, modally; kOk, or kErrNotStarted without pages.
    int PreviewDisplay(QWidget *parent);
    // The preview keeps its pages in memory: there are no files to delete.
    int PreviewDeleteFiles() { return kOk; }
    void ProhibitPreviewAction(ReportPreviewAction action);
    bool IsPreviewActionAllowed(ReportPreviewAction action) const;

    const std::vector<CReportPage> &Pages() const { return m_pages; }
    // A page painted at the resolution (the preview and the picture export use it).
    QImage PageImage(int index, double dpi) const;
    // Paints every page onto a printer, a PDF writer or another paginated device.
    bool PaintPages(class QPagedPaintDevice &device) const;
    // The pages as a PDF file (the preview's export and the PDF format).
    int WritePdf(const CString &path) const;
    // The pages as the job's printer writes them into a PDF file, kept in memory; false when
    // painting failed or the document came out without its end.
    bool PrintToMemory(class QByteArray &bytes) const;
    // A printer set up as the job's printer configuration says, and the pages printed on it.
    void ConfigurePrinter(class QPrinter &printer) const;
    int PrintPagesTo(QPrinter &printer) const;
    void SetDestination(ReportDestination destination) { m_destination = destination; }

private:
    struct Block;
    struct Pending;

    QString Substitute(const std::string &text, bool skipEmptyParts = false) const;
    const CReportStyle &PickStyle(const std::string &style, const std::vector<CReportStyleRule> &rules) const;
    bool Holds(const CReportCondition &c) const;
    void PlaceObject(const CReportObject &o, CReportPage &page) const;
    std::vector<Block> BuildBlocks(ReportRowKind kind) const;
    std::vector<Block> PageHeader(double &height) const;
    double TableBottom() const;
    void PlaceBlock(const Block &b, double top, double bottom);
    int PlaceRecord(std::vector<Block> blocks, bool countsAsRow);
    int StartRows();
    int ContinuePending();
    bool SameFields() const;
    int WriteExport();
    // Puts the bytes in the file's place whole (kOk), or keeps what stood there and records
    // why not (kErrExport).
    int WriteTarget(const CString &path, const class QByteArray &bytes) const;
    // the files of one set, put in place only together
    int WriteTargets(const std::vector<std::pair<CString, QByteArray>> &files) const;
    void Failed(const CString &path, int cause) const;
    CString ExportTarget() const;

    CReportLayout m_layout;
    bool m_open = false;
    std::map<std::string, CReportValue> m_variables; // by lower-case name
    std::map<std::string, CReportValue> m_fields;
    report::DrawHandler m_draw;
    std::function<void(int)> m_help;
    int m_helpContext = 0;

    bool m_started = false;
    ReportDestination m_destination = ReportDestination::Preview;
    CString m_format;
    std::map<std::string, CString> m_options; // by lower-case key
    std::vector<CString> m_written;
    mutable CString m_failedFile;
    mutable int m_failedCause = 0;
    CPrinterConfig m_printer;
    std::vector<ReportPreviewAction> m_prohibited;

    std::vector<CReportPage> m_pages;
    const CReportTable *m_table = nullptr;
    double m_cursor = 0.0; // mm on the page, where the next row goes
    int m_rowsOnPage = 0;
    bool m_headerDone = false;
    std::unique_ptr<Pending> m_pending;
    mutable int m_paintingPage = 0;
};
