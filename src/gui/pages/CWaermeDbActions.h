#pragma once
// What the heat-generator page does with the heat-generator database beyond its own
// appliance: the liability text of the database, saving the entered appliance as the user's
// own entry of WAERMEDB (and its manufacturer in HERSTELL), the database search, the
// manufacturer information, the request for a missing appliance by e-mail, and the imports of
// makers' data sheets from a text file or from the clipboard.
//
// The page owns one object for its lifetime; it works on the page's working copy of the
// appliance and tells the page through OnRecordTaken when that copy was filled from outside,
// so the page refreshes its lists and controls. Every lookup is a typed condition: names from
// the user or from a data sheet are values, never part of an expression text.

#include <QObject>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/mail/CMailService.h"
#include "platform/mfc/CString.h"

class CDlgWaerme;
class CWaerme;
class QWidget;

class CWaermeDbActions : public QObject {
public:
    CWaermeDbActions(::CDlgWaerme &page, QWidget *parent);
    // Packs WAERMEDB when a replaced entry was only marked deleted, and leaves viewer mode.
    ~CWaermeDbActions() override;
    CWaermeDbActions(const CWaermeDbActions &) = delete;
    CWaermeDbActions &operator=(const CWaermeDbActions &) = delete;

    // --- liability text (on opening the page)
    // WRZ/Haftung: asks once (CDlgWrzDbInfo) and remembers the answer; 2 (refused) closes the
    // heat-generator table for the rest of the run. Returns 1 accepted or 2 refused; the page
    // hides its database buttons (1645, 1238, 1239, 1757) on 2.
    static int AskLiability(QWidget *parent);

    // --- saving (button 1238)
    enum class SaveResult { Saved, Incomplete, Declined, Failed, NoTable };
    // pageStatus: the page's CheckValues result. Incomplete: the page puts the focus on the
    // first field in error (CheckBeforeLeave).
    SaveResult OnSaveToDatabase(int pageStatus = 1);

    // --- search (button 1239): true when the chosen record was read into the working copy
    bool OnSearch();
    // --- manufacturer information (button 1645) for the HERSTELL record of the list's entry
    void OnManufacturerInfo(long herstellRecord);

    // --- data request (button 1757)
    void OnRequestData();
    // The body of the request and the whole mail (recipient WRZ/Email, empty by default).
    CString RequestBody() const;
    orvmail::CMailMessage RequestMail() const;

    // --- data sheets (buttons 1735 and 1734)
    // The manufacturer names a data-sheet import looks up, each source read once: the names of
    // HERSTELL and the name map of Zuordnung.dat. A file import also keeps the user's own
    // entries of HERSTELL and its largest number, so that neither the split of a long
    // "Hersteller" line nor registering a manufacturer per sheet walks a table or a file.
    class MakerNames {
    public:
        // Reads HERSTELL (when open) and Zuordnung.dat of the program folder.
        void Load();
        // The manufacturer HERSTELL or the name map gives for a candidate; empty: none.
        CString Find(std::string_view candidate) const;
        size_t Width() const { return m_width; }
        // The user's own HERSTELL entry of a name (0: none), and what a new one is given.
        long OwnRecord(const CString &name) const;
        double NextNumber() const;
        void Registered(const CString &name, long record, double number);

    private:
        std::string Key(const CString &name) const;
        size_t m_width = 50;
        std::unordered_set<std::string> m_table;        // HERSTELL names, disk bytes
        std::unordered_map<std::string, CString> m_map; // lower-case key of Zuordnung.dat
        std::unordered_map<std::string, long> m_own;    // VONWAS 1 entries, disk bytes
        double m_largest = 0.0;
    };
    // Reads one data sheet (the clipboard's) into a new appliance, takes it over into the
    // working copy and saves it without questions when it passes the check of a typed
    // appliance; an incomplete one is left on the page (32773), a sheet with values that
    // cannot be read names their lines and is not saved. False when the text is no data sheet.
    bool ImportDataSheet(const CString &text);
    // The data sheets of a text file (UTF-8 or the Windows code page): the whole file is read
    // first, then each complete sheet is taken over and saved in turn; an incomplete one never
    // reaches the page. One summary at the end tells how many were read, taken and refused, and
    // why. The number of sheets read (-1: the file cannot be read; 0: no sheet in it, said so).
    int ImportTextFile(const CString &path);
    // Asks for the file (button 1735).
    void OnImportTextFile();
    // Clipboard mode (button 1734): on, every new text on the clipboard is read as a data
    // sheet. The clipboard is never emptied; the text taken last is remembered, so a sheet
    // that stays on the clipboard is imported once.
    void OnViewerClicked();
    bool IsViewerActive() const { return m_bViewerActive; }
    // The clipboard changed (the viewer's notification; tests call it directly).
    void OnClipboardChanged();

    // Split of a data sheet's "Hersteller" value into manufacturer and type: the longest
    // leading words that HERSTELL knows, else that Zuordnung.dat maps, else the first word.
    // names: the names to look up; none: read for this call.
    static void SplitManufacturerType(const CString &text, CString &manufacturer, CString &type,
                                      const MakerNames *names = nullptr);
    // The appliance a data sheet describes (a new appliance for the make-up, filled); false
    // when the text does not begin with the line "Feuerstätte".
    // notTaken receives the lines whose values cannot be read (not taken: an unknown unit or
    // fuel, no number, a negative one, a name with control characters), as the messages name
    // them. names: as for SplitManufacturerType (none: read once for the sheet).
    // partLoadValues: set when a line gave a part-load value (a second value) that was read,
    // whether or not a line named "Teillast" switched part load on.
    static bool ReadDataSheet(const CString &text, CWaerme &w, std::vector<CString> *notTaken = nullptr,
                              const MakerNames *names = nullptr, bool *partLoadValues = nullptr);
    // Why a sheet cannot be saved (32773 with the names of what is missing or out of range),
    // by the same check as a typed appliance after the page has taken it over and derived
    // what it derives; empty when it can.
    static CString SheetProblems(const CWaerme &sheet);

    // Members of the page's database state.
    long m_LastRecordNo = 0;
    int m_PackOnClose = 0;
    int m_InteractiveSave = 1;
    long m_SelectedTypeRecord = 0;
    // Called after the working copy was filled from a record or a data sheet.
    std::function<void()> OnRecordTaken;
    // While a file import runs, the page leaves its manufacturer list as it is (a refill per
    // sheet walks the table); ImportEnded is called once at the end to refill it.
    bool InFileImport() const { return m_pImportNames != nullptr; }
    std::function<void()> ImportEnded;
    // The progress of a file import (sheets done, sheets in all); false stops it after the
    // sheet done. None: a progress window shown when the import takes longer than two seconds.
    std::function<bool(size_t done, size_t total)> ImportProgress;
    // In clipboard mode: asks for the combustion-air connection at the end of each import
    // (connection, its diameter text and the dimension text for the type); none: skipped.
    std::function<bool(int &connection, CString &diameter, CString &dimension)> AskConnection;
    // Saves a sheet taken over from the clipboard as the save button does (the page's check,
    // 32773 and the focus on the first field in error); none: OnSaveToDatabase with the
    // working copy's own check.
    std::function<void()> SaveTakenSheet;

private:
    CWaerme &Waerme() const;
    // A message box, or while a file import gathers its messages, a part of its summary.
    void Tell(unsigned id, unsigned type);
    // The connection question (a clipboard sheet in clipboard mode) and the year of the import.
    void FinishSheet(CWaerme &sheet, bool askConnection);
    void TakeSheet(const CWaerme &sheet);
    // The maker of a saved appliance in HERSTELL (the user's own record gains the fuel, or a
    // new one is appended); false when that could not be written.
    bool RegisterManufacturer(const CString &manufacturer, int fuelNumber);
    // Why a sheet could not be saved when the heat-generator table is not there.
    static CString NoTableReason();

    ::CDlgWaerme &m_page;
    QWidget *m_pParent;
    bool m_bViewerActive = false;
    CString m_strLastClipboard;
    CString *m_pGathered = nullptr;
    MakerNames *m_pImportNames = nullptr;
    QMetaObject::Connection m_clipboardConnection;
};
