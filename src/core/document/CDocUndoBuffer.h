#pragma once
// The undo store of a project: whole copies of calculated states. The calculation pushes the
// previous calculated state; undo and redo step between the copies.
//
// Invariants: both stacks own their documents, oldest first; after a push a stack holds at
// most the depth (at least 1) entries.

#include <memory>
#include <vector>

class CVRQDoc;

class CDocUndoBuffer {
public:
    using Stack = std::vector<std::unique_ptr<CVRQDoc>>;

    // Depth from the settings (Global/UndoBuffer, default 10); a depth below 1 counts as 1.
    CDocUndoBuffer();
    ~CDocUndoBuffer();
    CDocUndoBuffer(const CDocUndoBuffer &) = delete;
    CDocUndoBuffer &operator=(const CDocUndoBuffer &) = delete;

    // Deletes every document of both stacks.
    void Clear();
    // Deletes the oldest entry when the stack holds the depth or more.
    void DropOldest(Stack &stack);
    // Appends a copy of the document to the stack (after DropOldest).
    void PushCopy(Stack &stack, CVRQDoc &document);
    // Pushes a copy on the undo stack; the redo stack stays.
    void SaveState(CVRQDoc &document);
    // Pushes the document itself on the undo stack (no copy is made; nothing for null); the
    // redo stack stays. For a document nobody else uses any more, such as a shadow copy that
    // has just been replaced.
    void SaveState(std::unique_ptr<CVRQDoc> document);
    // Nothing on an empty stack; else the document goes on the redo (undo) stack and the
    // newest undo (redo) entry is copied into it and removed.
    void Undo(CVRQDoc &document);
    void Redo(CVRQDoc &document);

    bool CanUndo() const { return !m_Undo.empty(); }
    bool CanRedo() const { return !m_Redo.empty(); }
    int GetUndoCount() const { return static_cast<int>(m_Undo.size()); }
    int GetRedoCount() const { return static_cast<int>(m_Redo.size()); }
    int GetDepth() const { return m_nTiefe; }
    void SetDepth(int depth) { m_nTiefe = depth < 1 ? 1 : depth; }

private:
    Stack m_Undo;
    Stack m_Redo;
    int m_nTiefe = 10;
};
