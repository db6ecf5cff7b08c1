#pragma once
// The windows the project view opens over a calculated project that belong to the result
// windows and printing: the information window with the proposed measures, the measures
// dialogs, the internal values, the cross-section table and the print jobs. The program
// registers its implementations at start-up; without them every command says that the window
// is not available and nothing changes.

#include <functional>
#include <memory>
#include <vector>

#include "platform/mfc/CString.h"

class COrvalinDoc;
class COpti_E;
class QWidget;

// The cross-section table over the sketch (dialog 200). It posts 0x413 (row, 0) to its host
// when the user selects a row and 0x412 with 200 when it is closed with OK or Cancel.
class ICandidateTable {
public:
    virtual ~ICandidateTable() = default;
    virtual QWidget *Window() = 0;
    // The cross-section the optimisation started from (shape, d, a, b).
    virtual void SetStartCrossSection(int shape, double d, double a, double b) = 0;
    virtual void RemoveRows() = 0;
    // A row of tab-separated columns; met: the verdict of the candidate reads "erfüllt" (every
    // record it is judged on meets every condition); the row is painted by it.
    virtual void AddRow(const CString &text, bool met) = 0;
    virtual int RowCount() const = 0;
    virtual void SetLegend(const CString &text) = 0;
    virtual void SelectRow(int row) = 0;
    virtual int SelectedRow() const = 0;
    virtual bool IsCancelled() const = 0;
};

// The information window (dialog 294) with the text of the proposed measures; it posts 0x412
// with 294 when closed and 0x417 for its measures button.
class IInfoWindow {
public:
    virtual ~IInfoWindow() = default;
    virtual QWidget *Window() = 0;
    virtual void SetText(const CString &text) = 0;
};

class IResultWindows {
public:
    virtual ~IResultWindows() = default;
    // Null: no table available (the candidates then stay unlisted, the best one applied).
    virtual std::unique_ptr<ICandidateTable> CreateCandidateTable(QWidget *host);
    // Null: no information window available.
    virtual std::unique_ptr<IInfoWindow> CreateInfoWindow(QWidget *host);
    // The modal measures dialog of single occupancy on a copy; true for OK.
    virtual bool RunMassnahmenE(QWidget *parent, COrvalinDoc &doc, COpti_E &copy);
    // The measures sheet of multiple occupancy on the document's measures; true for OK with
    // a change.
    virtual bool RunMassnahmenM(QWidget *parent, COrvalinDoc &doc);
    // The internal values as rich text (modal).
    virtual void ShowInterna(QWidget *parent, COrvalinDoc &doc);
    // A print job of the mode (0 export ... 6 print to); format, file and folder for the export.
    virtual void Print(QWidget *parent, COrvalinDoc &doc, int mode, const CString &format = CString(),
                       const CString &file = CString(), const CString &folder = CString());
    // The printer definition dialog.
    virtual void DefinePrinters(QWidget *parent, COrvalinDoc &doc);
    // The project by e-mail (command 57612); title: the document's title.
    virtual void SendMail(QWidget *parent, COrvalinDoc &doc, const CString &title);
    // The remark dialog (command 40007).
    virtual void EditRemarks(QWidget *parent, COrvalinDoc &doc);
    // The auxiliary text tables in translation mode (right click with [Global] Translate).
    virtual void EditTranslations(QWidget *parent);

    // Tells the user that the window of the command is not part of this build.
    static void NotAvailableMessage() { NotAvailable(); }

protected:
    static void NotAvailable();
};

// The report jobs sit above the project view: the program hands them in at its start, and
// the result windows run them (without them the commands say "not available").
struct CReportServices {
    std::function<void(QWidget *parent, COrvalinDoc &doc, int mode, const CString &format,
                       const CString &file, const CString &folder)>
        print;
    std::function<bool(QWidget *parent, COrvalinDoc &doc, const CString &title)> sendMail;
    // The printer definition for the document's report form (command 41036).
    std::function<void(QWidget *parent, COrvalinDoc &doc)> definePrinters;
    // The report settings and the margins of the report form (command 40011).
    std::function<void(QWidget *parent)> configureForms;
    // The printer setup of the program (command 57606, "Druckereinrichtung").
    std::function<void(QWidget *parent)> printerSetup;
};
void SetReportServices(CReportServices services);
const CReportServices &ReportServices();

// The registered windows (never null: the default says "not available").
IResultWindows &ResultWindows();
// Installs windows (not owned; null restores the default).
void SetResultWindows(IResultWindows *windows);

// The pages the project view hosts itself (fan 101, surface temperature 453): created by the
// page library, taken over by the document.
class IViewPages {
public:
    virtual ~IViewPages() = default;
    // The page window for the dialog id as a child of the view, or null when none exists.
    virtual QWidget *CreatePage(int dialogId, COrvalinDoc &doc, QWidget *view);
    // The page stores its values (before a take-over that the document asks for).
    virtual void CloseDirect(QWidget *page);
    // The document takes the page's values over with the result code (1 confirmed).
    virtual void TakeOver(QWidget *page, int dialogId, int result, int takenOver, COrvalinDoc &doc);
};
IViewPages &ViewPages();
void SetViewPages(IViewPages *pages);
