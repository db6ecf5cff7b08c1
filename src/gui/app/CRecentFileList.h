#pragma once
// The recent projects in the settings file: section "Recent File List", entries File1 to
// File16, the newest first; a path the file's code page cannot hold is kept escaped
// (COrvalinApp::PathForProfile).

#include <vector>

#include "platform/mfc/CString.h"

class CRecentFileList {
public:
    explicit CRecentFileList(int size = 16, int maxDisplay = 30) : m_nSize(size), m_nMaxDisplay(maxDisplay) {}

    void ReadList();
    void WriteList() const;
    // The path moves to the front (an entry already there is not repeated). False, and the
    // list as it was, for a path longer than the settings file can keep (logged).
    bool Add(const CString &path);
    // Entry i leaves the list (nothing happens for an index outside it).
    void Remove(int i);
    int GetSize() const { return static_cast<int>(m_files.size()); }
    const CString &operator[](int i) const { return m_files[static_cast<size_t>(i)]; }
    // The name shown for entry i: relative to the folder when the file lies below it, else
    // the name shortened to the display length with its file name kept whole.
    CString GetDisplayName(int i, const CString &currentFolder) const;

private:
    int m_nSize;
    int m_nMaxDisplay;
    std::vector<CString> m_files;
};
