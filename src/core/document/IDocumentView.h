#pragma once
// What the project document tells the windows that show it. The project view implements it
// (and tests record what it receives); the document holds its views without owning them.

class CVRQDoc;

// Update hints: what changed in the document.
enum : int {
    HINT_MODIFIED = 0,   // the input changed
    HINT_CALCULATED = 1, // a calculation ended
    HINT_REPLACED = 2,   // the whole project was replaced (undo, redo, imports, a new structure)
    HINT_VERDICT = 5,    // only the verdict shown changed: the input, the pages and the keys stay
};

class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    // The document changed; hint says how (HINT_*).
    virtual void OnDocumentUpdate(CVRQDoc *doc, int hint) = 0;
    // A command for the project view to carry out later (the calculation 40005, say): posted,
    // never run inside the caller. Returns whether the view took it.
    virtual bool PostCommand(int commandId) = 0;
    // Closes the open input pages (sent, not posted). takeOver 0 drops their values (a
    // project is about to be read), 1 keeps them; code names the reason (-4 read, -3 undo).
    virtual void ClosePages(int takeOver, int code) {
        (void)takeOver;
        (void)code;
    }
};
