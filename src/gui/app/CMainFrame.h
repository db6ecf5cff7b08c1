#pragma once
// The main window: the MDI area with the project windows, the menu of the empty frame, the
// toolbar, the dialog bar and the status bar. It only routes commands: first to the active
// project window, then to the document of that window for the commands a document carries
// out itself, then to the application.

#include <QMainWindow>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/MessageRouter.h"

class COrvalinDoc;
class CStandardToolBar;
class CdlgSkizzeBar;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QKeyEvent;

class CMainFrame : public QMainWindow, public CMsgTarget {
public:
    // The program's main window (the last one created that still lives); null before
    // start-up. The project windows reach the dialog bar and the status bar through it.
    static CMainFrame *Instance();

    CMainFrame();
    ~CMainFrame() override;

    // Builds the bars; false when one of them cannot be made.
    bool OnCreate();

    // The application's commands (answer: handled) and whether each is available; both are
    // asked after the active project window and its document declined.
    std::function<bool(int)> m_appCommands;
    std::function<bool(int, bool &)> m_appCommandEnabled;

    // Routes a command as a menu command (code: the notification of a control's command);
    // true when someone handled it.
    bool OnCommand(int id, int code = 0);
    // A command that failed with an exception: the user is told, the program goes on.
    static void ReportFailedCommand(const std::exception &e);
    // Refreshes the enabled state of the toolbar and menu entries.
    void UpdateCommandUI();
    bool IsCommandEnabled(int id);

    // --- project windows: the frame owns the documents and deletes each after its window
    // Opens a window for the document; returns the document (now owned by the frame).
    COrvalinDoc *AddDocument(std::unique_ptr<COrvalinDoc> doc);
    COrvalinDoc *GetActiveDocument() const;
    QWidget *GetActiveProjectWindow() const;
    // The view of the active project window that handles messages; null when none does.
    QWidget *GetActiveView() const;
    const std::vector<std::unique_ptr<COrvalinDoc>> &GetDocuments() const { return m_docs; }
    // Asks every modified project whether to save it, after its open input pages were taken
    // over; false when the user kept one open.
    bool SaveAllModified();
    // Takes the open input pages of the project's windows over, as "Weiter" does.
    static void TakeOverPages(COrvalinDoc &doc);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    QMdiArea *MdiArea() const { return m_pMdi; }
    CStandardToolBar *ToolBar() const { return m_pToolBar; }
    CdlgSkizzeBar *DialogBar() const { return m_pDialogBar; }
    QLabel *StatusPane(int i) const { return i >= 0 && i < 3 ? m_pIndicators[i] : nullptr; }
    QMenu *FileMenu() const { return m_pFileMenu; }
    // Shows the printer drop-down of the print button at its lower left corner.
    void ShowPrinterMenu();

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // OnCommand without its guard: the view, the project window, the document, the application.
    bool RouteCommand(int id, int code);
    // A command greyed only because the active project has no results; given, it says why.
    bool WaitsForResults(int id);
    // The key of such a command pressed in the main window; true when it was taken.
    bool RouteGreyedKey(QKeyEvent *e);
    // After a menu opened from a page's keys: the page and its field get the keys back.
    void ReturnKeysToPage(QWidget *page, QWidget *field);
    void BuildMenu();
    // The project's menus and their entries, shown while a project is open.
    void ShowProjectMenus(bool show);
    // Each project window carries its project's name (the file, or the proposed name).
    void RefreshTitles();
    QAction *AddMenuCommand(QMenu *menu, int id, const char *text);
    // The offer command leaves the menu when the offer program is not installed, with one
    // of the separators beside it when both neighbours are separators.
    void RemoveOfferEntry(QMenu *menu);
    // The recent projects of the settings file as the file menu's entries before "Beenden".
    void RefreshRecentFiles();
    // A project saved under its name becomes the newest recent project.
    void NoteSavedProject();
    void OnSubWindowActivated(QMdiSubWindow *w);
    void RemoveDocument(COrvalinDoc *doc);
    // Whether the window is an input page of this frame (a window of its own); its keys that
    // are the main window's shortcuts or open one of its menus go to the main window.
    bool IsPageWindow(const QWidget *window) const;
    bool InViewHostedPage(const QWidget *widget) const;
    bool RoutePageKey(QKeyEvent *e);
    // Alt with the letter of a main menu: that menu opens, and once it closes the keys go back
    // to where they were (focus). False when no menu has the letter.
    bool OpenMenuOfLetter(QKeyEvent *e, QWidget *focus);
    bool DocumentCommand(COrvalinDoc &doc, int id);

    QLabel *m_pIndicators[3] = {nullptr, nullptr, nullptr};
    CdlgSkizzeBar *m_pDialogBar = nullptr;
    CStandardToolBar *m_pToolBar = nullptr;
    QMdiArea *m_pMdi = nullptr;
    QMenu *m_pFileMenu = nullptr;
    std::vector<QAction *> m_menuActions;
    std::vector<QAction *> m_projectItems;
    std::vector<QAction *> m_recentActions;
    QAction *m_pRecentSeparator = nullptr;
    std::vector<std::unique_ptr<COrvalinDoc>> m_docs;
    bool m_bClosing = false;
    int m_nRoutingId = 0; // the command being handed to the project window
};
