#pragma once
// The application object's services that need no window: the settings file (profile
// functions), the readers of other INI files, the numbered document queries and the
// program-wide settings read at start-up.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ini/CIniFile.h"
#include "platform/mfc/CString.h"
#include "settings/DocInfo.h"

class COrvalinApp {
public:
    // constexpr, so that theApp is initialised before any other static object can use it
    constexpr COrvalinApp() = default;
    ~COrvalinApp();
    COrvalinApp(const COrvalinApp &) = delete;
    COrvalinApp &operator=(const COrvalinApp &) = delete;

    // --- settings file (the INI file named after the program)
    // Sets the settings file. Without a call, InitSettingsFile's rule applies on first use.
    void SetProfilePath(const CString &path);
    CString GetProfilePath();
    // The settings file in the program folder ("<program>.ini", or "<program>_<language>.ini"),
    // or, when the program folder is not writable, in $XDG_CONFIG_HOME/orvalin/ with the
    // program folder's copy read as defaults.
    void InitSettingsFile(const CString &programName, const CString &language = CString());

    // While a hold exists the settings file is taken as it was read when the first hold began
    // (and as the program itself writes it): a calculation run reads its settings from memory
    // instead of asking the file system about the file before every value. Holds nest.
    class CSettingsHold {
    public:
        explicit CSettingsHold(COrvalinApp &app);
        ~CSettingsHold();
        CSettingsHold(const CSettingsHold &) = delete;
        CSettingsHold &operator=(const CSettingsHold &) = delete;

    private:
        COrvalinApp &m_app;
    };

    CString GetProfileString(const char *section, const char *key, const char *def = "");
    int GetProfileInt(const char *section, const char *key, int def);
    bool WriteProfileString(const char *section, const char *key, const char *value);
    bool WriteProfileInt(const char *section, const char *key, int value);
    // The settings file is there but cannot be read (another user's, a folder, too large): it
    // reads empty and is never written, so no setting changed in this run is kept.
    bool IsSettingsFileRefused();
    // A file path as the settings file keeps it (recent files, the last project): a path the
    // file's code page cannot hold is kept as "utf8:" and its UTF-8 bytes beyond ASCII (and
    // "%") as "%XX", so that it comes back whole; every other path as it is. Empty: the path
    // is longer than a value of the settings file can be (1023 bytes of its UTF-8 text).
    static CString PathForProfile(const CString &path);
    static CString PathFromProfile(const CString &text);

    // --- other INI files (a missing key gives the default; the result tells if it was found)
    static bool ReadIniDouble(const char *section, const char *key, double *out, const CString &file,
                              double def);
    static bool ReadIniString(const char *section, const char *key, CString &out, const CString &file,
                              const char *def);
    static bool ReadIniInt(const char *section, const char *key, int *out, const CString &file, int def);

    // --- context help
    // The help topic of the framework's help data (65536 + command, 131072 + resource,
    // 196608 + prompt, 327680 + control; other data is the topic itself); 1 for data that
    // is no topic.
    int GetHelpTopic(unsigned data);
    static bool IsHelpTopic(int n);
    // Shows help for the data: nothing with [Global] Hilfe=0, "hilfe.pdf" of the program
    // folder for [Global] SprachKZ=RUS, else the topic. Returns the topic shown, 0 for none,
    // -1 for the PDF.
    int WinHelp(unsigned data, unsigned command = 1);
    // The window layer installs the viewers; without them nothing shows.
    void (*m_pfnShowHelpTopic)(int topic, unsigned command) = nullptr;
    void (*m_pfnOpenDocument)(const CString &path) = nullptr;

    // --- the user's address and the temporary folder
    // Reads Anwender.dat ([Global] AnwenderDAT; in the CDSTART mode the program folder's
    // copy) into theAnwender; at the first start ([Global] 1stemal) asks for the address.
    void ReadUserAddress(bool cdStart = false);
    // Shows the user dialog; the window layer installs it (returns true on OK, having taken
    // the ten texts and written the file).
    void OnUserData() {
        if (m_pfnUserDialog)
            m_pfnUserDialog();
    }
    bool (*m_pfnUserDialog)() = nullptr;
    // The file the address is read from.
    CString GetAnwenderPath(bool cdStart);
    // The per-user temporary folder with a trailing separator; empty when there is none.
    static CString GetTempFolder();

    // --- numbered document queries
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg b = {}, double *c = nullptr);
    // The document that answers: the one set while a document is read or written (scoped),
    // else the active one, else the last created one.
    void SetActiveDocument(IDocInfoProvider *doc) { m_pActiveDoc = doc; }
    void RegisterDocument(IDocInfoProvider *doc);
    void UnregisterDocument(IDocInfoProvider *doc);
    IDocInfoProvider *GetCurrentDocument() const;

    // --- start window
    // Shows the modeless start window, or brings it to the top when it is shown already.
    // The window layer installs the handler; without one (tests, batch runs) nothing shows.
    // A plain function pointer keeps theApp free of dynamic initialisation.
    void ShowEroeffnenWindow() {
        if (m_pfnShowEroeffnenWindow)
            m_pfnShowEroeffnenWindow();
    }
    void (*m_pfnShowEroeffnenWindow)() = nullptr;

    class CCurrentDocScope {
    public:
        CCurrentDocScope(COrvalinApp &app, IDocInfoProvider *doc);
        ~CCurrentDocScope();

    private:
        COrvalinApp &m_app;
        IDocInfoProvider *m_prev;
    };

private:
    // The settings file's state lives on the heap, created on first use: text members would
    // not be constant-initialised by every compiler.
    struct CSettingsState;
    CSettingsState &State();
    CIniFile &Settings();
    // The file for reading: the settings file in memory when a hold exists and path names
    // it, else the file read into own.
    const CIniFile &ReadableIni(const CString &path, std::optional<CIniFile> &own);
    std::unique_ptr<CSettingsState> m_state;
    int m_nHolds = 0;
    IDocInfoProvider *m_pScopedDoc = nullptr;
    IDocInfoProvider *m_pActiveDoc = nullptr;
    std::vector<IDocInfoProvider *> m_docs;
};

// constinit: adding a member without a constexpr constructor fails to compile instead of
// making theApp depend on the order of static initialisation.
extern constinit COrvalinApp theApp;
inline COrvalinApp *AfxGetApp() {
    return &theApp;
}

// Program-wide settings set at start-up.
extern bool g_DBInProgrammPfad; // the database folder is the program folder
extern CString sDecimal;        // the user's decimal separator (shown and typed numbers)
extern int g_Tuev;              // calculation mode: 1 restrictive, 0 "keine Einschränkungen"
