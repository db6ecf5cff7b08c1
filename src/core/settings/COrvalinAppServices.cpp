// The application services without windows: context-help topics and the user's address.
#include <filesystem>

#include "platform/ini/CIniFile.h"
#include "platform/mfc/NumberText.h"
#include "platform/mfc/TempPath.h"
#include "settings/AppGlobals.h"
#include "settings/COrvalinApp.h"
#include "settings/HelpTable.h"
#include "settings/ProgramFolders.h"

namespace {

struct HelpEntry {
    unsigned from, to;
    int topic;
};

// The framework's help data of the program's commands, windows and prompts, and the topic
// each opens. 131201 (the project window) depends on the project and is handled apart.
constexpr HelpEntry kHelp[] = {
    {66751, 66751, 222},   {98307, 98307, 130},   {98313, 98313, 30},   {98314, 98314, 47},
    {98319, 98319, 28},    {98321, 98321, 159},   {105537, 105537, 31}, {105539, 105539, 33},
    {105540, 105540, 34},  {105541, 105541, 42},  {105542, 105542, 32}, {105543, 105543, 29},
    {105544, 105544, 27},  {105545, 105545, 19},  {105546, 105546, 21}, {105547, 105547, 22},
    {105549, 105549, 159}, {105550, 105550, 43},  {105551, 105551, 47}, {105552, 105552, 44},
    {105554, 105555, 40},  {106560, 106560, 45},  {106564, 106564, 46}, {106568, 106568, 205},
    {106569, 106569, 216}, {106571, 106571, 36},  {106572, 106572, 20}, {106579, 106579, 254},
    {107073, 107073, 37},  {107074, 107074, 202}, {107075, 107075, 35}, {123136, 123136, 14},
    {123137, 123137, 15},  {123138, 123138, 16},  {123139, 123139, 17}, {123140, 123140, 18},
    {123148, 123148, 23},  {123152, 123155, 24},  {123200, 123200, 1},  {123201, 123201, 25},
    {123205, 123205, 52},  {124928, 124928, 49},  {387072, 387072, 49}, {124929, 124929, 50},
    {131366, 131366, 44},  {197233, 197233, 243},
};

constexpr unsigned kProjectWindow = 131201;

// The first n characters (not bytes) of a UTF-8 text: 49 characters fit the file's field.
CString FirstChars(const CString &text, int n) {
    const std::string &s = text.str();
    size_t i = 0;
    for (int count = 0; i < s.size() && count < n; ++count) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
    }
    return CString(s.substr(0, i));
}

} // namespace

bool COrvalinApp::IsHelpTopic(int n) {
    return (n >= 1 && n <= 182) || (n >= 184 && n <= 248) || n == 254 || n == 257 || n == 259;
}

std::vector<unsigned> HelpTableData() {
    std::vector<unsigned> data{kProjectWindow};
    for (const HelpEntry &e : kHelp)
        for (unsigned d = e.from; d <= e.to; ++d)
            data.push_back(d);
    return data;
}

int COrvalinApp::GetHelpTopic(unsigned data) {
    if (data == 0)
        return 1;
    long topic = static_cast<long>(data);
    if (data == kProjectWindow) {
        topic = QueryDocInfo(DI_IS_MULTI).AsInt() != 0 ? 229 : 221;
    } else {
        for (const HelpEntry &e : kHelp)
            if (data >= e.from && data <= e.to)
                topic = e.topic;
    }
    return topic <= 0 || topic > 100000 || !IsHelpTopic(static_cast<int>(topic)) ? 1
                                                                                 : static_cast<int>(topic);
}

int COrvalinApp::WinHelp(unsigned data, unsigned command) {
    if (GetProfileInt("Global", "Hilfe", 1) == 0)
        return 0;
    const int topic = GetHelpTopic(data);
    if (GetProfileString("Global", "SprachKZ", "") == "RUS") {
        const CString folder = GetProgramFolder();
        if (m_pfnOpenDocument)
            m_pfnOpenDocument(folder + BackslashIfMissing(folder) + "hilfe.pdf");
        return -1;
    }
    if (m_pfnShowHelpTopic)
        m_pfnShowHelpTopic(topic, command);
    return topic;
}

CString COrvalinApp::GetAnwenderPath(bool cdStart) {
    if (cdStart) {
        const CString folder = GetProgramFolder();
        return folder + BackslashIfMissing(folder) + "Anwender.dat";
    }
    const CString name = GetProfileString("Global", "AnwenderDAT", "Anwender.dat");
    const CString native = NativePath(name);
    if (native.Find('/') >= 0)
        return native;
    // a bare name lives beside the settings file (the program folder, or the user's own
    // settings folder when the program folder is not writable)
    const std::filesystem::path settings(GetProfilePath().str());
    return CString((settings.parent_path() / native.str()).string());
}

void COrvalinApp::ReadUserAddress(bool cdStart) {
    if (cdStart)
        g_DBInProgrammPfad = true;
    const CString path = GetAnwenderPath(cdStart);
    for (int i = 0; i < ANW_ANZAHL; ++i) {
        CString value;
        ReadIniString("Anwender", kAnwenderKeys[i], value, path, "");
        theAnwender[i] = FirstChars(value, AnwenderMaxChars(i));
    }
    if (GetProfileInt("Global", "1stemal", 1) != 0) {
        WriteProfileInt("Global", "1stemal", 0);
        OnUserData();
    }
}

CString COrvalinApp::GetTempFolder() {
    const CString folder = GetUserTempFolder();
    if (folder.IsEmpty())
        return folder;
    return folder + BackslashIfMissing(folder);
}
