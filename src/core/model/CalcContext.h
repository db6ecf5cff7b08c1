#pragma once
// The context of the running calculation, set by the calculation drivers before each walk
// of the component tree and passed by the walks to every component.
//
// One calculation runs at a time (the drivers run it on the window thread and pump
// messages between components). A driver holds a CCalcRun for the whole run: it owns the
// run's case code and run index, refuses a second run, and tells the document while it
// exists, so that commands changing the project are refused while the run pumps messages.

// Operating-case codes (16-bit): 1 full load or setting value, 2 part load, plus the bits
// for further cases.
enum : short {
    LF_VOLLLAST = 1,         // full load or setting value
    LF_TEILLAST = 2,         // part load
    LF_NEBENLUFT = 0x08,     // the secondary-air device is active
    LF_SAUGER = 0x40,        // fan case
    LF_MAX_UNTERDRUCK = 0x80 // run of the largest permissible negative pressure
};

// The operating-case code of the running calculation.
extern short g_Lastfall;
// The run index of the running calculation: -1 before the first case of a new calculation
// (components then start new result sets), then 0, 1, ...
extern short g_Lauf;

// Sets both for a scope and restores the previous values afterwards (tests, nested runs).
class CCalcContextScope {
public:
    CCalcContextScope(short lastfall, short lauf);
    ~CCalcContextScope();
    CCalcContextScope(const CCalcContextScope &) = delete;
    CCalcContextScope &operator=(const CCalcContextScope &) = delete;

private:
    short m_nLastfall;
    short m_nLauf;
};

// The one calculation that runs. Starting it sets the context to the start of a new
// calculation (full load, run index -1); ending it restores the context it found.
class CCalcRun {
public:
    // Throws CCalcExeption when another calculation runs already.
    CCalcRun();
    ~CCalcRun();
    CCalcRun(const CCalcRun &) = delete;
    CCalcRun &operator=(const CCalcRun &) = delete;

    // Sets the context for the next walk of the tree.
    void SetCase(short lastfall, short lauf);
    // True while a calculation runs.
    static bool IsActive();

private:
    CCalcContextScope m_scope;
};

// What a calculation reads from outside once, when it starts, and keeps for all its walks: the
// settings the formulas consult while they iterate, and the serial number by which data read
// from the tables during the run (the layers of a wall construction) are known to be current.
// The drivers hold one for their run; one made while another exists (a pass inside a driver's
// run) uses the outer one. Without one (a component calculated alone) every setting is read
// where it is used and nothing read from the tables is kept.
class CCalcRunContext {
public:
    CCalcRunContext();
    ~CCalcRunContext();
    CCalcRunContext(const CCalcRunContext &) = delete;
    CCalcRunContext &operator=(const CCalcRunContext &) = delete;

    // The serial number of the run in progress; 0 when none is.
    static unsigned Serial();

    // The settings, as the run read them (or from the settings file when no run is in progress).
    static bool DinKorrektur();        // Global/DinKorrektur: the corrections of the standard apply
    static int KondensationVariante(); // Kondensation/Variante: formula of the condensation efficiency
    static bool StroemSicherung();     // Wrz/StroemSicherung: the draught diverter counts as secondary air
    static double MaxDistance();       // Global/MaxDistance: the multiple-occupancy iteration's largest step

private:
    bool m_bOuter;
};

// True while a calculation runs in the program (a CCalcRun or a CCalcRunScope exists). The run
// pumps messages, so a command arriving then must not change the project or start a second run.
bool IsCalculationRunning();
// Marks a run for a scope without claiming the context (the calculate command holds it for the
// whole command, around the drivers that hold their CCalcRun).
class CCalcRunScope {
public:
    CCalcRunScope();
    ~CCalcRunScope();
    CCalcRunScope(const CCalcRunScope &) = delete;
    CCalcRunScope &operator=(const CCalcRunScope &) = delete;

private:
    bool m_bWasRunning;
};
