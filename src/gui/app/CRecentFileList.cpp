#include "app/CRecentFileList.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/ui/UiHooks.h"
#include "settings/COrvalinApp.h"

namespace {
const char *const kSection = "Recent File List";
}

void CRecentFileList::ReadList() {
    m_files.clear();
    for (int i = 1; i <= m_nSize; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "File%d", i);
        const CString path = COrvalinApp::PathFromProfile(theApp.GetProfileString(kSection, key, ""));
        // a list another program or an older run wrote may name a file twice
        if (!path.IsEmpty() && std::find(m_files.begin(), m_files.end(), path) == m_files.end())
            m_files.push_back(path);
    }
}

void CRecentFileList::WriteList() const {
    // every entry is one the settings file can hold (Add sees to it): the list is written whole
    int written = 0;
    for (const CString &path : m_files) {
        const CString text = COrvalinApp::PathForProfile(path);
        if (text.IsEmpty())
            continue;
        char key[16];
        std::snprintf(key, sizeof key, "File%d", ++written);
        theApp.WriteProfileString(kSection, key, text.c_str());
    }
    for (int i = written + 1; i <= m_nSize; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "File%d", i);
        if (!theApp.GetProfileString(kSection, key, "").IsEmpty())
            theApp.WriteProfileString(kSection, key, nullptr);
    }
}

bool CRecentFileList::Add(const CString &path) {
    if (path.IsEmpty())
        return false;
    // a path longer than a value of the settings file would come back cut, naming no file
    if (COrvalinApp::PathForProfile(path).IsEmpty()) {
        LogWarning(CString::Formatted(
            "Der Pfad %s ist zu lang für die Liste der zuletzt geöffneten Projekte.", path.c_str()));
        return false;
    }
    std::erase(m_files, path);
    m_files.insert(m_files.begin(), path);
    if (static_cast<int>(m_files.size()) > m_nSize)
        m_files.resize(static_cast<size_t>(m_nSize));
    return true;
}

void CRecentFileList::Remove(int i) {
    if (i >= 0 && i < GetSize())
        m_files.erase(m_files.begin() + i);
}

CString CRecentFileList::GetDisplayName(int i, const CString &currentFolder) const {
    if (i < 0 || i >= GetSize())
        return CString();
    const std::string full = m_files[static_cast<size_t>(i)].str();
    std::string folder = currentFolder.str();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    if (!folder.empty() && full.size() > folder.size() && full.compare(0, folder.size(), folder) == 0)
        return CString(full.substr(folder.size()).c_str());
    if (static_cast<int>(full.size()) <= m_nMaxDisplay)
        return CString(full.c_str());
    // keep the file name and as much of the front as fits: "/home/.../name.ov1"
    const std::string name = std::filesystem::path(full).filename().string();
    const std::string dots = "...";
    const int room = m_nMaxDisplay - static_cast<int>(name.size() + dots.size() + 1);
    if (room <= 0) {
        if (static_cast<int>(name.size()) <= m_nMaxDisplay)
            return CString(name.c_str());
        // a file name longer than an entry: its start and its end (with the extension) around
        // the dots, so that the menu keeps its width
        const auto boundary = [&name](size_t at) {
            while (at > 0 && at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80)
                --at;
            return at;
        };
        const size_t keep = static_cast<size_t>(std::max(m_nMaxDisplay, 8)) - dots.size();
        const size_t head = boundary(keep - keep / 3);
        size_t tail = name.size() - (keep - head);
        while (tail < name.size() && (static_cast<unsigned char>(name[tail]) & 0xC0) == 0x80)
            ++tail;
        return CString((name.substr(0, head) + dots + name.substr(tail)).c_str());
    }
    size_t cut = static_cast<size_t>(room);
    while (cut > 0 && (static_cast<unsigned char>(full[cut]) & 0xC0) == 0x80)
        --cut; // never inside a character
    return CString((full.substr(0, cut) + dots + "/" + name).c_str());
}
