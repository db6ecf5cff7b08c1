#include "document/CDocUndoBuffer.h"

#include "document/CVRQDoc.h"
#include "settings/COrvalinApp.h"

#include <utility>

CDocUndoBuffer::CDocUndoBuffer() {
    SetDepth(theApp.GetProfileInt("Global", "UndoBuffer", 10));
}

CDocUndoBuffer::~CDocUndoBuffer() {
    Clear();
}

void CDocUndoBuffer::Clear() {
    m_Undo.clear();
    m_Redo.clear();
}

void CDocUndoBuffer::DropOldest(Stack &stack) {
    while (!stack.empty() && static_cast<int>(stack.size()) >= m_nTiefe)
        stack.erase(stack.begin());
}

void CDocUndoBuffer::PushCopy(Stack &stack, CVRQDoc &document) {
    // the copy is made first: a copy that fails leaves the stack as it was
    std::unique_ptr<CVRQDoc> copy = document.CreateEmpty();
    if (!copy)
        return;
    copy->CopyFrom(document);
    DropOldest(stack);
    stack.push_back(std::move(copy));
}

void CDocUndoBuffer::SaveState(CVRQDoc &document) {
    PushCopy(m_Undo, document);
}

void CDocUndoBuffer::SaveState(std::unique_ptr<CVRQDoc> document) {
    if (!document)
        return;
    DropOldest(m_Undo);
    m_Undo.push_back(std::move(document));
}

void CDocUndoBuffer::Undo(CVRQDoc &document) {
    if (m_Undo.empty())
        return;
    PushCopy(m_Redo, document);
    std::unique_ptr<CVRQDoc> entry = std::move(m_Undo.back());
    m_Undo.pop_back();
    document.CopyFrom(*entry);
}

void CDocUndoBuffer::Redo(CVRQDoc &document) {
    if (m_Redo.empty())
        return;
    PushCopy(m_Undo, document);
    std::unique_ptr<CVRQDoc> entry = std::move(m_Redo.back());
    m_Redo.pop_back();
    document.CopyFrom(*entry);
}
