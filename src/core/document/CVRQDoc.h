#pragma once
// The document of the framework: path name, modified flag and the views that show it. A
// project document derives from it; the undo store and the shadow copy create empty
// documents of the same class and copy into them.

#include <memory>
#include <vector>

#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

class IDocumentView;

class CVRQDoc : public CObject {
public:
    CVRQDoc() = default;
    ~CVRQDoc() override = default;
    CVRQDoc(const CVRQDoc &) = delete;
    CVRQDoc &operator=(const CVRQDoc &) = delete;

    // A new, empty document of the same class (null when it cannot be made).
    virtual std::unique_ptr<CVRQDoc> CreateEmpty() const = 0;
    // Copies another document of the same class into this one.
    virtual void CopyFrom(CVRQDoc &other) = 0;

    virtual void SetModifiedFlag(bool modified = true) {
        m_bModified = modified;
        ++m_nModifiedStamp;
    }
    bool IsModified() const { return m_bModified; }
    // Changes whenever the modified flag is set or cleared: whoever set it can tell whether
    // anything else (a change, a save) has set or cleared it since.
    unsigned GetModifiedStamp() const { return m_nModifiedStamp; }

    const CString &GetPathName() const { return m_strPathName; }
    void SetPathNameOnly(const CString &path) { m_strPathName = path; }

    // --- views (not owned; a view removes itself before it goes)
    void AddView(IDocumentView *view);
    void RemoveView(IDocumentView *view);
    const std::vector<IDocumentView *> &GetViews() const { return m_views; }
    // Tells every view of the change (HINT_*).
    void UpdateAllViews(int hint);
    // Posts a command to the first view that takes it; false without such a view.
    bool PostToView(int commandId);

private:
    CString m_strPathName;
    bool m_bModified = true; // a document is modified until a new or opened project resets it
    unsigned m_nModifiedStamp = 0;
    std::vector<IDocumentView *> m_views;
};
