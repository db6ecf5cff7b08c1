#pragma once
// The project document: one object per open project. It owns every component of the
// installation (the fixed components and the arrays of connecting pieces, chimney sections
// and junctions), the project data and the remark, holds the project-wide settings the
// calculation reads, and answers the numbered document queries.
//
// Invariants:
// - the component arrays hold only objects the document created; chain links and sketch
//   symbols point into them and never own them;
// - every document, copies included, is in the application's list of documents from the end
//   of its constructor to the start of its destructor;
// - a query reaches the document that owns the asking component: the document makes itself
//   the current document (CScope) for everything it drives, and the program-wide mirrors of
//   its calculation kind, input limits and calculated flag follow the current document;
// - the calculation kind (Tuev) and the input limits (Grenzen) are the document's own: a new
//   document takes them from the settings, a project file brings its own.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "appliances/CAufRaum.h"
#include "appliances/CAufRaum_MF.h"
#include "appliances/CLuftVerbund.h"
#include "appliances/CWaerme.h"
#include "appliances/IWaermeDocument.h"
#include "components/CAbgasAbluft.h"
#include "components/CAbzweige.h"
#include "components/CHosenSt.h"
#include "components/CNebenLuft.h"
#include "components/COberflTemp.h"
#include "components/CSKopf.h"
#include "components/CSauger.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "components/CWTauscher.h"
#include "components/ISKopfDocument.h"
#include "components/ISchornDocument.h"
#include "document/CDocUndoBuffer.h"
#include "document/CNavigate.h"
#include "document/CVRQDoc.h"
#include "document/IDocumentDialogs.h"
#include "document/IDocumentView.h"
#include "model/CAufBauE.h"
#include "model/CProjekt.h"
#include "model/ModelDocument.h"
#include "model/ProjektDocument.h"
#include "platform/mfc/CArray.h"
#include "settings/COrvalinApp.h"
#include "settings/DocInfo.h"
#include "values/CWString.h"
#include "values/ProgramGlobals.h"

class CDatenbank;
class CIniFile;
class CArchive;

// The file version of the last project archive begun (118 while one is written). The records
// read the version of their own archive; this mirror only reports the last one.
extern int g_nFileVersion;
// Set at start and by every archive that completes; a failed open clears it and thereby
// chooses which message the next failed open shows.
extern int g_bFirstLoadAttempt;

// Command ids the document handles or posts.
enum : int {
    ID_BERECHNUNG = 40005,
    ID_BEMERKUNGEN = 40007,
    ID_RUECKGAENGIG = 40018,
    ID_WIEDERHERSTELLEN = 40019,
    ID_VERBINDUNGSSTUECK = 32780,
    ID_LAGE_HOSENSTUECK = 41027,
    ID_RAUCHSAUGER = 41033,
    ID_OBERFLAECHENTEMP = 41037,
    ID_LEGENDE = 41536,
    ID_DRUCKVERHAELTNISSE = 41043,
    ID_EMAIL_SENDEN = 57612,
};

class COrvalinDoc : public CVRQDoc,
                    public IDocInfoProvider,
                    public IModelDocument,
                    public IProjektDocument,
                    public ISchornDocument,
                    public ISKopfDocument,
                    public IVerbDocument,
                    public IWaermeDocument,
                    public IWTauscherDocument {
    DECLARE_DYNAMIC(COrvalinDoc)
public:
    COrvalinDoc();
    ~COrvalinDoc() override;

    // Makes a document the current one for a stretch of code: the application's queries reach
    // it, and the program-wide calculation kind and input limits are its own. Nests; the
    // previous state comes back at the end.
    class CScope {
    public:
        explicit CScope(COrvalinDoc &doc);
        ~CScope();
        CScope(const CScope &) = delete;
        CScope &operator=(const CScope &) = delete;

    private:
        COrvalinDoc &m_doc;
        // the document answered already before the scope (a window of the active project)
        bool m_bWasCurrent;
        COrvalinApp::CCurrentDocScope m_app;
        int m_nTuev;
        int m_nGrenzen;
    };
    // A run of a copy of a project (the fan page's, the judgement of a file) is no calculation
    // of the project shown: the calculated flag the views read comes back at its end.
    class CCopyRunScope {
    public:
        CCopyRunScope();
        ~CCopyRunScope();
        CCopyRunScope(const CCopyRunScope &) = delete;
        CCopyRunScope &operator=(const CCopyRunScope &) = delete;

    private:
        int m_nCalculated;
    };
    // The document becomes the active one (its view was activated): the queries reach it and
    // the program-wide mirrors take its calculation kind, limits and calculated flag.
    void Activate();

    // --- CVRQDoc
    std::unique_ptr<CVRQDoc> CreateEmpty() const override;
    // For a project document: CopyDocument.
    void CopyFrom(CVRQDoc &other) override;

    // ---------------------------------------------------------------- archive (COrvalinDocSerialize.cpp)
    // Writes or reads the whole project. A reading archive that fails throws the framework's
    // archive or file exception; the document then holds what was read before, so callers
    // that must keep a document intact read into a fresh one (LoadFromBytes).
    void Serialize(CArchive &ar) override;
    // Copies a whole project into this one (make-up, rebuilt structure, every component);
    // not the project data, the remark, the undo store or the shadow document.
    COrvalinDoc &CopyDocument(COrvalinDoc &source);
    // A copy of source to run on its own (CCopyRunScope): the project as CopyDocument copies
    // it, with the calculation kind and the input limits source is calculated by.
    void CopyForRun(COrvalinDoc &source);
    // The archive as bytes, and a project read from bytes into this document: the bytes are
    // read into a fresh document first, and only when that succeeds into this one, so a
    // damaged archive leaves this document as it was. path names the archive (".SPD" files
    // have reduced records). Throws the framework's exceptions.
    std::vector<uint8_t> StoreToBytes();
    // The same bytes into a buffer the caller keeps (emptied first, its memory used again).
    void StoreToBytes(std::vector<uint8_t> &bytes);
    void LoadFromBytes(const std::vector<uint8_t> &bytes, const CString &path);
    // While set (the print mode of the command line), a read neither refreshes the shadow
    // document nor posts a calculation.
    static void SetPrintMode(bool on);
    static bool IsPrintMode();

    // ---------------------------------------------------------------- files (COrvalinDocFile.cpp)
    // Opens a project; false (after the message) when it cannot be read, the document then
    // unchanged.
    bool OnOpenDocument(const CString &path);
    // Writes the project through a temporary file beside path and renames it; false after
    // the message when it failed (the previous file stays). On success the path is set and
    // the companion exchange file written.
    bool DoSave(const CString &path);
    // The save command: the document's path (an empty path asks through the dialogs' hook).
    bool OnFileSave();
    // The save-as command: the dialogs' hook asks for the path.
    bool OnFileSaveAs();
    // Saves under the document's path, or under one the dialogs' hook asks for.
    bool SaveWithKind(bool askPath);
    // The question before closing a modified document: false keeps it open.
    bool SaveModified();
    // The online-service mode: the project from the host module's stored calculation, else
    // from the service's text file in dataFolder (the archive's exceptions pass through);
    // and the hand-over of the project with its two result texts to the host (false when
    // the host takes nothing).
    // The text import sets the project's path (returned in *projectPath; the host's stored
    // calculation sets none) and leaves the text file until the project is saved. False, the
    // document unchanged, when the text file cannot be used (the reason in *problem).
    bool ImportTolvekProject(const CString &dataFolder, CString *projectPath, CString *problem = nullptr);
    // The input file this project came from, removed by its first successful save.
    void SetImportSource(const CString &path) { m_strImportSource = path; }
    const CString &GetImportSource() const { return m_strImportSource; }
    // Whether the path names a file this project was read from or saved to.
    bool IsOnDisk() const { return m_bOnDisk; }
    // The project handed over by the host module (make-up, heat generators with their
    // connecting pieces, first chimney section, project data); nothing when the module or
    // one of its functions is missing or it has nothing to hand over.
    void ImportFromHost();
    bool HandOverToHost(bool saveAs);
    void GetHostResultTexts(bool saveAs, CString &text1, CString &text2, int &flag1, int &flag2);
    // The companion exchange file of a project path: the last three characters replaced.
    static CString CompanionPath(const CString &projectPath);
    // Builds the companion text (the exchange text of the project); null: not available,
    // no companion is written.
    using CompanionTextBuilder = CString (*)(COrvalinDoc &doc);
    static void SetCompanionTextBuilder(CompanionTextBuilder builder);
    // The calculation snapshot: its path (per-user temporary folder, instance in the name),
    // writing it (created exclusively, replaced by rename), the recovery check and reading.
    static CString TempSnapshotPath();
    bool WriteTempSnapshot();
    static bool HasTempSnapshot();
    static void RemoveTempSnapshot();
    void ReloadTempSnapshot();
    // The calculation file of the start mode BERECHNUNG; throws the framework's exceptions.
    bool LoadBerechnungFile(const CString &path);

    // ---------------------------------------------------------------- calculation and undo
    // (COrvalinDocFile.cpp) Before a calculation (after its input check): snapshot of an uncalculated
    // project, shadow document on the first calculation; true when it is the first.
    bool PrepareCalculationUndo();
    // (COrvalinDocWaerme.cpp) Before every calculation, ahead of its input check: what the
    // program set on the entered appliances by the rules of the structure (their draughts, in
    // a shared chimney their proposed flue-gas temperature and their curves) is derived anew
    // for the structure at hand, so that no project is calculated with values another
    // structure, or an earlier program, gave it. Entered values stay. Only a change marks the
    // project modified. Without the fuel table no rule can be applied to the appliances. A value
    // of the basic data the program set that is no number (a damaged or hand-made file) takes
    // its proposal anew, whatever the tables.
    void RederiveBeforeCalculation();
    // After a successful calculation: the previous calculated state goes on the undo stack
    // (later calculations; the shadow that holds it moves there as it is) and a new shadow
    // takes the current one.
    void FinishCalculationUndo(bool first);
    // The undo and redo commands; false when there was nothing to do.
    bool OnUndo();
    bool OnRedo();
    COrvalinDoc *GetSchatten() const { return m_pSchatten.get(); }
    CDocUndoBuffer &GetUndoBuffer() { return m_UndoBuffer; }

    // --- modified and calculated
    // Setting it clears the calculated flag here and in the program-wide mirror and tells the
    // views (hint 0).
    void SetModifiedFlag(bool modified = true) override;
    // Only the flag, for a change that brings its own results along (a size the cross-section
    // table applies with the results calculated for it): the project stays calculated and the
    // views are not told.
    void SetModifiedFlagOnly(bool modified);
    bool IsCalculated() const { return m_bBerechnet != 0; }
    // Why a file saved calculated was opened as not calculated: a value of the input that the
    // calculation takes, or something else it holds (a stored result, a value each run sets),
    // is no number; ProgramNoNumber: only values the program sets by its rule, which the next
    // calculation sets anew. NotCalculatedFile: it was saved so (or by an older version).
    enum class NotCalculatedCause { File, InputNoNumber, StoredNoNumber, ProgramNoNumber };
    NotCalculatedCause NotCalculatedBecause() const { return m_NotCalculatedCause; }
    // The values of the input the calculation takes that are no number, each named with its
    // component ("Abgasanlage senkrecht (1) - Länge: keine gültige Zahl"), a line each. A value
    // the program sets by its rule (see ProgramNoNumberText) is not among them.
    CString InputsNoNumberText();
    // The values the program sets by its rule that are no number where the calculation takes
    // them, named the same way: the next calculation sets them anew.
    CString ProgramNoNumberText();
    // The end of a calculation: calculated here and in the mirror, views told (hint 1).
    void SetCalculated();

    // --- calculation kind and input limits of this project
    int GetTuev() const { return m_nTuev; }
    int GetGrenzen() const { return m_nGrenzen; }
    // Set by a project file or the general settings; the mirror follows while current.
    void SetTuev(int tuev);
    void SetGrenzen(int grenzen);

    // --- IDocInfoProvider: the numbered queries 0-95 (EDocInfo names them)
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *c) override;
    // The short description of the flue-gas system: bit 0 pressure mode, bit 1 location,
    // moisture and air supply.
    CString GetAbgasanlageText(int flags) const;
    // The shared result number of the last query (a sum in metres for queries 22 and 23).
    double GetQueryNumber() const { return m_dQueryNumber; }
    // Writes the project data and the remark into an exchange file for the maker's other
    // programs (query 54 uses the program folder); each value stays on its key's line.
    // False when the file could not be written; the old file then stays as it was.
    bool WriteAllgemeinIni(const CString &path) const;
    // The folder query 54 writes into: the program folder, or the per-user settings folder
    // when the program folder is not writable.
    static CString GetAllgemeinIniFolder();

    // --- IModelDocument
    void ApplyAufBauE(CAufBauE *aufbau, int mode, int flag) override;
    void ApplyAufbauChange(CAufBauE *aufbau, int mode, int flag) override;
    void FillSystemTree(CTreeCtrl *tree) override;
    // What a calculation takes of the basic data's ambient temperatures: the arrangement class
    // each pipe section is calculated with, the chimney head's and the start temperature's
    // class, and the make-up's moisture.
    bool GetAmbientUse(CAmbientUse &use) override;
    // Notes which pieces and sections stand beside a ventilated room; then the zones follow the
    // rooms as they are now (ZonesFollowTheRooms, told, with what was noted); a change leaves
    // the project modified and not calculated.
    void RoomsChanging() override;
    void RoomsApplied() override;

    // --- IProjektDocument
    CString GetPathName() const override { return CVRQDoc::GetPathName(); }
    void ProposePathName(const CString &path) override { m_strProposedPath = path; }
    // Sets the path name; after a store also writes the companion exchange file.
    void SetPathName(const CString &path, bool addToMru);
    // The name offered when a project without a file is first saved; empty when none.
    const CString &GetProposedPathName() const { return m_strProposedPath; }
    // The name the project is known by in its window and its questions: its file's name,
    // else the proposed file name, else "Neues Projekt".
    CString GetTitle() const;
    // A build for a project read or taken over (a file, a copy, another program's data)
    // forgets the way back of a switch between one and several occupancies (m_Trip).
    void BuildSingleStructure() override;
    void BuildMultiStructure() override;
    // The structure built anew for the project as it stands (a changed make-up, a measure, a
    // changed setting; multi: the structure of several occupancies): the way back of the last
    // switch stays, for the pieces and sections still carrying their mark.
    void RebuildStructure(bool multi);
    void ApplyAnlageToFirstWaerme(const CProjektAnlage &anlage) override;

    // --- ISchornDocument and the other component lists
    void SetCurrentSchorn(CSchorn *section) override;
    bool BauartDiffers(const CSchorn *a, const CSchorn *b) override;
    bool QuerschnittDiffers(const CSchorn *a, const CSchorn *b) override;
    void CopySchornQuerschnittToAll(CSchorn *source) override;
    void CopySchornBauartToAll(CSchorn *source) override;
    void CopySchornToGroup(CSchorn *source) override;
    int GetSchornCount() const override { return m_arSchorn.GetSize(); }

    // Array sizes: an empty array gets count new elements; a larger one is cut to count
    // (from index from, or from count when from is -1) unless keep is set; a smaller one
    // gets the missing elements at its end. Existing elements are never changed.
    static void ResizeWrzArray(CTypedObArray<CWaerme> &array, int count, bool keep, int from = -1);
    static void ResizeVerbArray(CTypedObArray<CVerb> &array, int count, bool keep, int from = -1);
    static void ResizeSchornArray(CTypedObArray<CSchorn> &array, int count, bool keep, int from = -1);

    // The index of the first element with that position pair and input status 1; -1 none.
    template <class T> static int FindModulIndex(const CTypedObArray<T> &array, int id2, int id1) {
        for (int i = 0; i < array.GetSize(); ++i) {
            T *p = array.GetAtOrNull(i);
            if (p->GetId1() == id1 && p->GetId2() == id2 && p->GetInputStatus() == VRQ_OK)
                return i;
        }
        return -1;
    }
    // kind 2 heat generator, 4 chimney section, 5 connecting piece (by position pair), 7 the
    // chimney head.
    CVRQBase *FindModulBase(int kind, int id1, int id2);
    // The pipe section of a device location (slots 0-6); null outside or when missing.
    CRohr *GetRohrBySlot(int slot);
    // The smallest positive inner-wall temperature at the section joints of a case; 9999 none.
    double GetMinSchornValue(int caseIndex) override;

    void SetCurrentVerb(CVerb *piece) override;
    void CopyVerbToGroup(CVerb *source) override;

    // --- what the chimney head, the connecting pieces and the heat exchanger ask
    // (COrvalinDocKopf.cpp)
    CRohr *GetFirstSchorn() override;
    CRohr *GetVerbAt(int k) override;
    bool IsFirstWaermeSaugerGruppe() override;
    bool IsFirstWaermeUeberdruck() override;
    double ClampToUeberdruck(int runIndex, int caseCode, double x) override;
    double GetSaugerFlowPressure(double massFlow, double rho) override;
    double GetStutzenMasse(CModul *waerme, CVerb *piece, bool setSizes) override;
    bool GetStartIndex() override { return m_nStartIndex != 0; }
    bool GetGroupFlag() override;
    int GetFirstWaermeTeillast() override;
    void SetCurrentWrz(CWaerme *wrz);
    void CopyWrzToGroup(CWaerme *source) override;
    void SetWTauscherTeillast(bool on) override { m_WTauscher.m_Teillast = on ? 1 : 0; }
    // Whether some chimney section has a share of its surface outdoors.
    bool IsChimneyOutdoors() const;
    // Whether the head's insulation counts: it is chosen and some chimney section stands
    // outdoors. The calculation takes it for the parts outdoors of every section, not only
    // for the one below the head; the input check asks for its values then, and its page is
    // offered wherever it counts.
    bool IsHeadInsulationCounted() const;

    // --- heat generators and their rooms
    // Every heat generator gets the room group of its room record and a pointer to its room
    // (the first room in one-room mode, else the first record of its room group).
    void LinkWrzToAufRaum();
    // Overpressure operation on or off for every heat generator; checked ones are to be
    // checked again.
    void SetWrzModeFlag(bool set);
    // The operating state of every heat generator from a matrix of the make-up (row first
    // id - 1, column second id - 1): 0 in operation, 1 idle with air passing, 2 idle and shut
    // off, other values leave it. True when none is in operation.
    bool SetWrzOperatingStates(const CBelegTabelle &matrix);
    void SetWrzCaseFlag(unsigned char mark, int caseIndex);
    // The heat generator with the smallest full-load overpressure: its position, the negated
    // pressure of its record of the case and the limit of the settings. False when there is
    // none or it has no record of the case.
    bool GetDvgwPressureData(int caseIndex, int *flag, double *pressure, double *limit, int *id1, int *id2);
    // Posts the pressure-ratio command for a calculated multiple-occupancy project whose
    // heat generators all work with overpressure and whose result misses condition 8.
    void PostPressureRatioDisplay();
    // The room-air network page was closed with the code: 1 takes the edited network over
    // and, when it supplies air, sizes the first heat generator's air ratio from it.
    void TakeOverLuftVerbund(const CLuftVerbund &edited, int closeCode);

    // --- remark, info texts, commands
    // Takes an edited remark: the project counts as modified when it differs, the results
    // stay valid.
    void SetBemerkung(const CString &text);
    const CString &GetBemerkung() const { return m_Bemerkung.GetValue(); }
    // Info text n of the information table with a line of "=" below; empty when absent.
    static CString GetInfoText(int n, CDatenbank &db);
    static CString GetInfoText(int n);
    // Whether a menu command of the document is available now.
    bool IsCommandEnabled(int commandId) const;
    void SetCalcAbort(int code) { m_nAbbruch = code; }
    static bool AlwaysFalse() { return false; }
    // Clears all chain links below the head; deletes nothing.
    void UnlinkChain();

    // ---------------------------------------------------------------- structure (COrvalinDocStruktur.cpp)
    // The builders' steps as entry points (CStructureBuilder does the work).
    // Attaches the secondary-air device at position p (junction, symbol, device) when p is
    // its place; 1 when it did.
    int AttachNebenLuft(int p, CNavigate *symbol, CModul *component);
    // Merges the first section into the second after the question; 1 when merged (count
    // decreased, outFlag cleared). device 1 (the Y-piece) drops the second's Y-piece entry.
    int MergeRohrSections(int device, CRohr *first, CRohr *second, int &count, int &outFlag);
    // Splits the first two sections of a place (0 connecting pieces, 1 chimney sections)
    // for a Y-piece through the split dialog.
    void ChooseSplitSection(int mode, int place, int onlyNew);
    // Moves the construction data of every checked chimney section from first on into its
    // shaft data (save 1), or back (save 0) for every entered section whose shaft has a size
    // (a checked one always).
    void SaveOrRestoreSchornBauart(int save, int first);
    // The components of the chain in walk order (filled by the builders and the tree).
    const std::vector<CModul *> &GetModulListe() const { return m_lstModule; }
    CNavigate *GetNavRoot() const { return m_NavTree.Root(); }

    // A switch between single and multiple occupancy keeps what was entered: the single
    // project's heat generators, connecting pieces and chimney sections take the positions
    // of the shared chimney's lowest occupancy and its top sections (neu: the make-up of the
    // shared chimney), and those come back from there; what the other occupancies had goes.
    // Each does nothing unless the structure was last built the other way.
    // A single project partly in a shaft has a section of its own below the shaft: its
    // sections in the shaft are all the shared chimney's top sections, which it counts one
    // higher (CountSingleInMulti), and the way back counts them one lower (edited: the single
    // make-up the way back builds).
    void PlaceSingleInMulti(const CAufBauE &neu);
    void PlaceMultiInSingle(const CAufBauE &alt, const CAufBauE &edited);
    // The connecting piece of the single project's first appliance becomes that of the lowest
    // occupancy's first appliance, with as many sections as neu's table counts for it (the
    // occupancy table gives it the single project's). What the shared chimney does not hold
    // (sections beyond that count, further appliances with their pieces, chimney sections in
    // a shaft beyond the top sections it counts at most) goes only when the user agrees; false
    // when he keeps the single project. Back in one occupancy the single make-up (edited) takes
    // as many sections as that appliance has in the shared chimney (alt).
    bool CountSingleInMulti(CAufBauE &neu);
    void CountMultiInSingle(const CAufBauE &alt, CAufBauE &edited) const;
    // After such a switch, once the new structure is built: what the program set on the
    // carried components is set anew by the rules of the structure they now stand in, as if
    // the user had just entered their own values there (the appliances' draughts, in a shared
    // chimney their flue-gas temperature and curves; the zones of pieces and sections); what
    // the user entered stays. In one occupancy they take the single project's own place
    // numbers again.
    void RederiveAfterOccupancySwitch();
    // The room records of a shared chimney's room the lowest occupancy's first appliance stands
    // in (the appliance a single project keeps): its own and those with the same room number.
    std::vector<CAufRaum_MF *> RoomOfKeptAppliance() const;
    // The supply-air draught of the kept appliance's room goes with it at a switch of the
    // occupancy count: typed in the shared chimney's room, the single room takes it by hand
    // ("manuelle Vorgabe"); typed there by hand, the room of the shared chimney takes it as its
    // row's typed draught. Where all appliances stand in one room the single room is theirs.
    void CarryRoomDraughtToSingle();
    void CarryRoomDraughtToShared();
    // (COrvalinDocZones.cpp) A piece's or section's room before a page changed the rooms: the
    // piece by its object at its place in its array, and whether its room was ventilated.
    struct SRoomBefore {
        const CRohr *rohr = nullptr;
        int index = 0;
        bool ventilated = false;
    };
    // The zones of the pieces and sections by the installation room each stands beside as the
    // rooms now are (their kind, a shared chimney's room of its occupancy, the make-up's air
    // supply): the warm zone the program sets follows the room's rule, and a warm zone the user
    // typed that a room took into the warm rest comes back beside a ventilated room. A piece
    // left incomplete, or whose zone values are not all numbers (the input check names them), is
    // left as it is, and so is one whose zones follow its room already, unless before says its
    // room changed: then a typed warm zone beside the room that was not ventilated is the rest an
    // earlier build stored as entered (nobody types it there), the program's, and one beside the
    // room that was ventilated is kept for the way back, the whole rest too. With tell, a typed
    // warm zone that did not come back is named (TellWarmZonesNotBack). True when a zone value
    // changed.
    bool ZonesFollowTheRooms(bool tell, const std::vector<SRoomBefore> *before = nullptr);
    // Whether the warm zones, as far as the calculation takes them, already follow the rooms
    // (nothing ZonesFollowTheRooms would change of them).
    bool WarmZonesFollowTheRooms();
    // On reading: a typed warm zone the file keeps beside a room that is not ventilated, with the
    // room's zone its rest, is held again for the way back (CRohr::HoldTypedWarmOfFile).
    void HoldTypedWarmZonesOfFile();
    // Names the typed warm zones that did not come back to their pieces beside a ventilated
    // room (they no longer fit beside the cold and outdoor zones), in one box.
    void TellWarmZonesNotBack();
    // The pieces and sections as the tree lists them (a box names them so): the pieces from the
    // appliance, the sections from the lowest.
    std::vector<CRohr *> PipesAsTheTreeListsThem() const;

    // ---------------------------------------------------------------- multiple occupancy (COrvalinDocMF.cpp)
    void AdjustBelegungMF(CAufBauE &neu);
    void AdjustSchornCountMF(CAufBauE &neu);
    // The steps of the multiple-occupancy builder that prepare one element.
    void PrepareSchornMF(int index);
    void AddVerbMF(int index, int flag, int belegung, int &counter);
    void SetVerbAirKindMF(int index, bool luftAbgas);
    void SetSchornAirKindMF(bool &ringspalt, int index);
    void CollectResultsMF();
    bool NoWrzCaseMarked(int caseIndex, bool second) const;
    void BuildInternalValuesTable(CAusgabeListe &lines, int &counter);
    // The operating states the last calculation ran, in the order of their case records: the
    // title of each and the index of its record. The internal-values table has one column each.
    struct CInternaColumn {
        CString title;
        int caseIndex;
    };
    std::vector<CInternaColumn> InternalValueColumns() const;
    static CString ReplacePlaceholder(const CString &text, const CString &key, const CString &value);

    // ---------------------------------------------------------------- exchange (COrvalinDocExchange.cpp)
    // The whole ABGASANLAGE exchange text of the project into text.
    void BuildAbgasanlageText(CString &text);
    // the exchange text of a document, as the companion file and the hand-overs take it
    static CString ExchangeText(COrvalinDoc &doc);
    // The internal values as RTF from the template "tabelle.rtf" of the database folder; none
    // when the template cannot be read or the project is not calculated.
    std::unique_ptr<CMemFile> BuildInternaRtf();
    // The template of the internal values: "tabelle.rtf" in the database folder.
    static CString InternaTemplatePath();
    int OptimiseQuerschnittMF(double &d, double &w1, double &w2);
    double AverageForLayout(double x, double y) const;
    // The number of top chimney sections the multiple-occupancy sketch draws.
    int GetSketchSchornCount() const { return m_nSketchSchornMF; }

    // ---------------------------------------------------------------- commands (COrvalinDocCommands.cpp)
    void OnLegend();
    // Prepares the fan's operating data and hands a working copy of the fan for the page
    // (dialog 101) to the caller.
    std::unique_ptr<CSauger> CreateSaugerPage(int *dialogId);
    // The fan page closed with result (1 confirmed) on its working copy.
    void TakeOverSauger(const CSauger &page, int result);
    // A confirmed fan that covers the draught requirement on a calculated single-occupancy
    // project: every record of the head takes its required draught as its draught, and with
    // the proof by DIN 18160 set up and a solid fuel burnt one pass gives that proof's
    // verdict; the project is then calculated.
    void TakeOverFanCover();
    // After a shared chimney's run with fans that no fan page follows: the fan's operating
    // data are prepared from the run, and when the fan cannot deliver the requirement at its
    // operating point none of the run's cases counts as solved.
    void JudgeFanMF();
    // After the single-occupancy run that the fan page's "Weiter" asked for on an uncalculated
    // project: the fan's operating data are prepared from the run, and the confirmed fan
    // covers what the run lacks when it delivers it; one that cannot goes, and the project is
    // calculated without a fan.
    void JudgeFanSingle();
    // While the fan page is open over a shared chimney's calculated run with fans, the verdict
    // shown follows the fan the page holds: the run counted on the fan, so unless that fan
    // delivers the requirement at its operating point none of the run's cases counts as
    // solved, and one that does gives them back. The views are told when the verdict changes.
    void ShowVerdictForPageFan(const CSauger &fan);
    // Whether the shared chimney's result found a solution for every case (true without one).
    bool EveryCaseSolvedMF() const;
    // Whether the fan page has just been left with a calculation asked for: a run with fans
    // then does not bring the page back, else a project that always works with a fan would
    // reopen it after every "Abbruch". The calculation command clears it when it ends.
    bool IsFanPageAnswered() const { return m_bFanPageAnswered; }
    void SetFanPageAnswered(bool answered) { m_bFanPageAnswered = answered; }
    // The surface-temperature page (dialog 453) closed with result on its working copy of
    // the check: confirmed (1, or 3 back) and changed, the check is taken over and the
    // project marked modified.
    void TakeOverOberflTemp(const COberflTemp &page, int result);
    // One single-occupancy calculation pass, registered by the calculation drivers (the fan
    // page needs a full-load result); null: none.
    using PassHandler = void (*)(COrvalinDoc &doc);
    static void SetSinglePassHandler(PassHandler handler);
    // The run of a shared chimney that the fan page's "Weiter" would ask for, made on copy
    // (a copy of asked) without a window or a message, with asked's choice of working with a
    // fan; throws when the input cannot be calculated. Registered by the calculation drivers
    // (the fan page of an uncalculated shared chimney needs the lack of its input); null: none.
    using FanRunHandler = void (*)(COrvalinDoc &copy, const COrvalinDoc &asked);
    static void SetMultiPassHandler(FanRunHandler handler);
    // The calculation of a copy of a project as the calculate command runs it (the check, the
    // run), without a word and without a window: true when it calculates. Installed by the
    // calculation; a file read without it never finds a number that is no number to stand where
    // nothing takes it (NoNumbersTakeNothing).
    using QuietCalculation = bool (*)(COrvalinDoc &copy, const COrvalinDoc &asked);
    static void SetQuietCalculation(QuietCalculation handler);
    // The lines of the printed proof in the form given (1: with the internal values), as the
    // print job lays them out.
    void BuildPrintLines(CAusgabeListe &lines, int detail);

    // ---------------------------------------------------------------- what others may reach
    // The owned components, the make-up and the component arrays: the objects themselves, to
    // read, edit and link into the chain; the document keeps owning them.
    CAufBauE &AufBauE() { return m_AufBauE; }
    const CAufBauE &AufBauE() const { return m_AufBauE; }
    CAufRaum &AufRaum() { return m_AufRaum; }
    const CAufRaum &AufRaum() const { return m_AufRaum; }
    CTypedObArray<CWaerme> &Waerme() { return m_arWaerme; }
    const CTypedObArray<CWaerme> &Waerme() const { return m_arWaerme; }
    CTypedObArray<CVerb> &Verb() { return m_arVerb; }
    const CTypedObArray<CVerb> &Verb() const { return m_arVerb; }
    CTypedObArray<CSchorn> &Schorn() { return m_arSchorn; }
    const CTypedObArray<CSchorn> &Schorn() const { return m_arSchorn; }
    CAufRaumMFArray &AufRaumMF() { return m_arAufRaumMF; }
    const CAufRaumMFArray &AufRaumMF() const { return m_arAufRaumMF; }
    CSKopf &SKopf() { return m_SKopf; }
    const CSKopf &SKopf() const { return m_SKopf; }
    CNebenLuft &NebenLuft() { return m_NebenLuft; }
    const CNebenLuft &NebenLuft() const { return m_NebenLuft; }
    CAbgasAbluft &AbgasAbluft() { return m_AbgasAbluft; }
    const CAbgasAbluft &AbgasAbluft() const { return m_AbgasAbluft; }
    CLuftVerbund &LuftVerbund() { return m_LuftVerbund; }
    const CLuftVerbund &LuftVerbund() const { return m_LuftVerbund; }
    CSauger &Sauger() { return m_Sauger; }
    const CSauger &Sauger() const { return m_Sauger; }
    CWTauscher &WTauscher() { return m_WTauscher; }
    const CWTauscher &WTauscher() const { return m_WTauscher; }

    // The kind of project and the current elements of the input (an index into the heat
    // generators, connecting pieces and chimney sections).
    bool IsMehrfach() const { return m_bMehrfach != 0; }
    void SetMehrfach(bool on) { m_bMehrfach = on ? 1 : 0; }
    bool IsEinRaum() const { return m_bEinRaum != 0; }
    // The structure carries the secondary-air device at the place the make-up names (false
    // where that place names sections the installation does not have).
    bool IsNebenLuftPlaced() const { return m_pNebenLuftTraeger != nullptr; }
    void SetEinRaum(bool on) { m_bEinRaum = on ? 1 : 0; }
    int GetAktWrz() const { return m_nAktWrz; }
    void SetAktWrz(int index) { m_nAktWrz = index; }
    int GetAktVerb() const { return m_nAktVerb; }
    void SetAktVerb(int index) { m_nAktVerb = index; }
    int GetAktSchorn() const { return m_nAktSchorn; }
    void SetAktSchorn(int index) { m_nAktSchorn = index; }

    // The chain the structure builders made: its top (the chimney head; null before the first
    // build) and the heat exchanger in it (null while the make-up has none). Not owned.
    CModul *GetKette() const { return m_pKette; }
    CModul *GetWTauscherModul() const { return m_pWTauscher; }
    void SetWTauscherModul(CModul *exchanger) { m_pWTauscher = exchanger; }

    // The state of the calculation. The calculated flag is read through IsCalculated;
    // SetBerechnet sets only the flag (SetCalculated also tells the mirror and the views).
    void SetBerechnet(bool on) { m_bBerechnet = on ? 1 : 0; }
    bool IsOptimierung() const { return m_bOptimierung != 0; }
    void SetOptimierung(bool on) { m_bOptimierung = on ? 1 : 0; }
    bool IsUndoSichern() const { return m_bUndoSichern != 0; }
    void SetUndoSichern(bool on) { m_bUndoSichern = on ? 1 : 0; }
    void SetTempFallBerechnet(bool on) { m_bTempFallBerechnet = on ? 1 : 0; }
    // The abort code of the running calculation (set through SetCalcAbort).
    int GetAbbruch() const { return m_nAbbruch; }
    // The result the view shows (-1: none chosen yet).
    int GetErgebnisWahl() const { return m_nErgebnisWahl; }
    void SetErgebnisWahl(int index) { m_nErgebnisWahl = index; }

    // The iteration of the calculation: its limits, its start values, the correction and the
    // outcome of the last run.
    int GetMaxIteration() const { return m_nMaxIteration; }
    void SetMaxIteration(int n) { m_nMaxIteration = n; }
    int GetIterationMax() const { return m_nIterationMax; }
    void SetIterationMax(int n) { m_nIterationMax = n; }
    double GetIterWert1() const { return m_dIterWert1; }
    void SetIterWert1(double x) { m_dIterWert1 = x; }
    double GetIterWert2() const { return m_dIterWert2; }
    void SetIterWert2(double x) { m_dIterWert2 = x; }
    double GetMaxDistance() const { return m_dMaxDistance; }
    void SetMaxDistance(double x) { m_dMaxDistance = x; }
    bool IsDinKorrektur() const { return m_bDinKorrektur != 0; }
    void SetDinKorrektur(bool on) { m_bDinKorrektur = on ? 1 : 0; }
    bool IsKeineLoesung() const { return m_bKeineLoesung != 0; }
    void SetKeineLoesung(bool on) { m_bKeineLoesung = on ? 1 : 0; }
    // The same values bound for one run of the iteration: it changes them in place while the
    // components read the trial values through the document queries.
    struct CIterationRefs {
        double &wert1;
        double &wert2;
        double &maxDistance;
        unsigned char &dinKorrektur;
        unsigned char &keineLoesung;
    };
    CIterationRefs IterationRefs() {
        return {m_dIterWert1, m_dIterWert2, m_dMaxDistance, m_bDinKorrektur, m_bKeineLoesung};
    }

    // Multiple occupancy: the case index of each pass, the tried cross-sections and the stop
    // request of the optimisation, the measures offered last and the cross-section applied
    // last.
    using CMFFaelle = int[7];
    CMFFaelle &MFFall() { return m_MFFall; }
    const CMFFaelle &MFFall() const { return m_MFFall; }
    std::vector<std::unique_ptr<CErgebnis_MF>> &OptiErgebnisseMF() { return m_OptiErgebnisseMF; }
    const std::vector<std::unique_ptr<CErgebnis_MF>> &OptiErgebnisseMF() const { return m_OptiErgebnisseMF; }
    bool IsOptiStop() const { return m_bOptiStop != 0; }
    void SetOptiStop(bool on) { m_bOptiStop = on ? 1 : 0; }
    std::unique_ptr<CObject> &OptiM() { return m_pOptiM; }
    const std::unique_ptr<CObject> &OptiM() const { return m_pOptiM; }
    // The cross-section the multiple-occupancy optimisation applied last, and the direction
    // of its walk through the size table: 1 toward smaller sizes (from the start size down),
    // 0 toward larger ones (when the start size does not meet the pressure condition).
    struct CQuerschnittMF {
        int shape = 0;
        double d = 0.0, w1 = 0.0, w2 = 0.0;
        int dir = 1;
    };
    CQuerschnittMF &LetzterQuerschnittMF() { return m_LetzterQuerschnittMF; }
    const CQuerschnittMF &LetzterQuerschnittMF() const { return m_LetzterQuerschnittMF; }

    // The project data, the remark (as a value; SetBemerkung takes an edited one), the
    // junctions and the Y-piece the builders made, and the surface-temperature check.
    CProjekt &Projekt() { return m_Projekt; }
    const CProjekt &Projekt() const { return m_Projekt; }
    CWString &Bemerkung() { return m_Bemerkung; }
    const CWString &Bemerkung() const { return m_Bemerkung; }
    CTypedObArray<CAbzweige> &Abzweige() { return m_arAbzweige; }
    const CTypedObArray<CAbzweige> &Abzweige() const { return m_arAbzweige; }
    CHosenSt &HosenSt() { return m_HosenSt; }
    const CHosenSt &HosenSt() const { return m_HosenSt; }
    COberflTemp &OberflTemp() { return m_OberflTemp; }
    const COberflTemp &OberflTemp() const { return m_OberflTemp; }
    // The sketch symbols of the structure.
    const CNavTree &NavTree() const { return m_NavTree; }

    // The project's own settings, stored with it: the kind of document, the methods of the
    // calculation and the values of the maker's other programs. The start index as stored
    // (GetStartIndex answers whether it is set).
    int GetDokArt() const { return m_nDokArt; }
    void SetDokArt(int kind) { m_nDokArt = kind; }
    int GetStartIndexCode() const { return m_nStartIndex; }
    void SetStartIndexCode(int code) { m_nStartIndex = code; }
    int GetKondensation() const { return m_nKondensation; }
    int GetWmin() const { return m_nWmin; }
    void SetWmin(int code) { m_nWmin = code; }
    int GetGaskonstante() const { return m_nGaskonstante; }
    int GetSchichten() const { return m_nSchichten; }
    int GetEN13384() const { return m_nEN13384; }
    int GetWert82() const { return m_nWert82; }
    void SetWert82(int value) { m_nWert82 = value; }
    int GetWert87() const { return m_nWert87; }
    void SetWert87(int value) { m_nWert87 = value; }

    // The split choice of the last structure build (0: none) and the copy mode, in which a
    // build asks no questions.
    int GetSplitWahl1() const { return m_nSplitWahl1; }
    void SetSplitWahl1(int choice) { m_nSplitWahl1 = choice; }
    void SetKopie(bool on) { m_bKopie = on ? 1 : 0; }

    // Closes the open pages of every view (takeOver 0 drops their values; code -1 before a
    // calculation, -3 undo and redo, -4 a project is read).
    void ClosePagesOfViews(int takeOver, int code);

private:
    // The builders work on the component lists, the chain and the sketch symbols.
    friend class CStructureBuilder;

    CScope Scoped() { return CScope(*this); }
    // The fan's operating data from the calculated results, for its page or its verdict.
    void PrepareSauger();
    // The same from the records the project holds; without records that hold (a pass of
    // this input that failed), or for a shared chimney whose records are of a run without
    // fans, the fan is asked nothing.
    void PrepareSaugerOnRecords(bool recordsHold, bool withFans);
    // Whether the single-occupancy results full (and part, when there is one) are those a
    // confirmed fan has covered, which no longer show what the chimney lacks.
    bool CoveredByConfirmedFan(const CErgebnis *full, const CErgebnis *part) const;
    // A shared chimney's cases lose their solution unless the fan delivers the requirement;
    // a fan that delivers gives back what an earlier one held back.
    void JudgeRunWithFan(const CSauger &fan);
    // Publishes the calculation kind and limits into the program-wide mirrors when this
    // document is the current one.
    void PublishWhenCurrent();
    bool IsCurrent() const;
    int SectionCountForOutlet(bool withExtra) const;
    CVerb *FindVerbLinkedTo(const CObject *component, bool nextToo) const;
    // the connecting piece an appliance's flue gas enters, also behind a secondary-air device
    CVerb *FindVerbBehindAppliance(const CObject *appliance) const;
    CString ChimneyText();
    CString PressureTemperatureText() const;
    void AdaptToGeneralSettings();
    // After an undo or redo step: the shadow takes the restored state and the views show it.
    void AfterUndoStep();
    // Whether a value of the input the calculation takes is no number: a component the input
    // check looks at, as the project stands, holds one (CVRQBase::HoldsNoNumber).
    bool InputsHoldNoNumber();
    // A record the file holds for a component the user edits (read under its own record, see
    // SerializeComponents): the object, the owner of its values, whether a calculation, the
    // input check or a printout reads it as the project stands, and the owners whose values
    // the check looks at in it.
    struct SInputRecord {
        const void *record = nullptr;
        CVRQBase *self = nullptr;
        bool read = false;
        std::vector<CVRQBase *> owners;
    };
    std::vector<SInputRecord> InputRecords();
    // Whether the calculation takes the installation room's own record (m_AufRaum): a single
    // project's room, or the one room of a shared chimney whose appliances all stand in it,
    // where an appliance draws its air from the room.
    bool ReadsInstallationRoom() const;
    // Whether a number the archive read that is no finite number stands where something takes
    // it: anywhere but in a record nothing reads, or in a value its owner leaves aside as the
    // project stands (CVRQBase::IdleNumbers).
    bool ReadsNoNumberThatCounts(const CArchive &ar);
    // Whether the numbers that are no number that a calculated file holds stand where nothing
    // takes them, though no rule says so: neither the printed proof nor its report shows one,
    // and the calculation of a copy (QuietCalculation) calculates and gives the proof the file
    // holds.
    bool NoNumbersTakeNothing();
    // The links of the components a copy brought from its source, set to this project's own.
    void LinkCopiedComponents();
    // How many numbers that are no number a save of the project would write.
    int NoNumbersStored();
    // The parts of the project record, v its file version.
    void SerializeModes(CArchive &ar, int v);
    void SerializeComponents(CArchive &ar, int v);
    void SerializeLateSettings(CArchive &ar, int v);
    // The numbered queries: one small handler per code, gathered in tables by theme
    // (COrvalinDocQuery.cpp; the heat generators' and rooms' in COrvalinDocWaerme.cpp).
    struct CQuery {
        COrvalinDoc &doc;
        const CDocInfoArg &b;
        double *c;
        // The result through the document's shared text or number.
        CDocInfoResult Text(const CString &t) const;
        CDocInfoResult Number(double x) const;
    };
    using QueryHandler = CDocInfoResult (*)(const CQuery &q);
    struct CQueryEntry {
        EDocInfo code;
        QueryHandler handler;
    };
    static std::vector<CQueryEntry> ProjectQueries();
    static std::vector<CQueryEntry> ComponentQueries();
    static std::vector<CQueryEntry> CalculationQueries();
    static std::vector<CQueryEntry> ApplianceQueries();
    static std::vector<CQueryEntry> ApplianceTextQueries();
    // The handler of every code; null for a code no document answers.
    static const std::array<QueryHandler, DI_CODE_COUNT> &QueryTable();
    // What several queries share.
    CDocInfoResult NewestPl(int loadBit);
    CDocInfoResult SumSchornLength(bool height);
    CDocInfoResult RohrAtPosition(int position, int above) const;
    CWaerme *FindWaerme(const CDocInfoArg &pair) const;
    CSchorn *FindSchorn(const CDocInfoArg &pair) const;

    // ---------------------------------------------------------------- members
    // The components, the project's state and settings (reached through the accessors above).
    CAufBauE m_AufBauE;
    CAufRaum m_AufRaum;
    CTypedObArray<CWaerme> m_arWaerme;
    CTypedObArray<CVerb> m_arVerb;
    CTypedObArray<CSchorn> m_arSchorn;
    CAufRaumMFArray m_arAufRaumMF;
    CProjekt m_Projekt;
    CSKopf m_SKopf;
    CNebenLuft m_NebenLuft;
    CAbgasAbluft m_AbgasAbluft;
    CLuftVerbund m_LuftVerbund;
    CSauger m_Sauger;
    CTypedObArray<CAbzweige> m_arAbzweige;
    CHosenSt m_HosenSt;
    CWString m_Bemerkung;
    COberflTemp m_OberflTemp;
    // The heat exchanger's data, stored with the project whether or not the make-up has one.
    CWTauscher m_WTauscher;
    CDocUndoBuffer m_UndoBuffer;
    std::unique_ptr<COrvalinDoc> m_pSchatten;
    // The shadow holds a state of this project (a calculated one, or the one read): a shadow
    // made for a run that then failed holds none and never goes into the history.
    bool m_bSchattenGefuellt = false;

    int m_bBerechnet = 0;
    NotCalculatedCause m_NotCalculatedCause = NotCalculatedCause::File;
    int m_bMehrfach = 0;
    // The occupancy the structure was last built for: the component arrays are in its order.
    bool m_bStrukturMehrfach = false;
    // What the last switch between one and several occupancies gives back on the way back of
    // the same trip, for what it carried, by the place each has in the shared chimney. From a
    // single project: each appliance's room number, which only a shared chimney sets; each
    // section partly in a shaft its air kind and whether it had a combustion-air duct, which
    // the shared chimney's own rules replace. Either way: each piece's and section's warm zone
    // the user entered (share and length, with the length the component had), which a room
    // that is not ventilated in the other structure replaces by what the other zones leave;
    // from a shared chimney the room records of its lowest occupancy, which a single project
    // has none of. A piece or section is known by the mark the switch gave it (CRohr::
    // m_TripMark), which its data take along through the builds of the structure: a build
    // for a changed make-up keeps the trip (RebuildStructure), and what it replaced or removed
    // has no longer the mark. A build for a project read or taken over forgets the trip; a
    // file does not hold it.
    struct SCarried {
        enum class Part { Appliance, Piece, Section };
        Part part = Part::Piece;
        // an appliance's or a piece's second position number in the lowest occupancy; a
        // section's place: 0 the lowest occupancy's, k the k-th section above the occupancies
        int place = 0;
        // a piece's or section's mark
        unsigned mark = 0;
        short roomNumber = 0;
        bool airKind = false;
        int kind = 0;
        bool duct = false;
        bool warmEntered = false;
        // the warm zone was the rest beside a room that is not ventilated: the program's, though
        // an earlier build stored it as entered (the page lets nobody type it there)
        bool warmRest = false;
        double warmShare = 0.0, warmLength = 0.0, length = 0.0;
    };
    // A warm zone the switch gives back or sets, looked at once the switch has built the
    // structure and given the zones their room's rule: the user is told of each that does not
    // end as he typed it, and of each the program set where it cannot know what he typed.
    struct SReturning {
        unsigned mark = 0; // the piece's or section's mark after the switch
        // the program sets the warm zone by the room's rule: the shared chimney it comes from
        // was not reached by a switch (a file), so what the user typed in one occupancy is
        // unknown; or the program held it before the trip (quiet)
        bool byRule = false;
        // set by the room's rule without a word: the program held the warm zone before the trip,
        // and the user typed none on the way
        bool quiet = false;
        // else the warm zone the user typed (share and length; the piece's pages show one of
        // them) and whether the program held it when it came back (its rule gives it anew)
        double warmShare = 0.0, warmLength = 0.0;
        bool programSet = false;
    };
    struct STrip {
        std::vector<SCarried> parts;
        std::vector<std::unique_ptr<CAufRaum_MF>> rooms;
        std::vector<SReturning> returning;
        // the single room took by hand the supply-air draught the user typed for the kept
        // appliance's room of a shared chimney: the way back gives that room the single room's
        // draught by hand, or, where the user chose a kind there, its own kind's
        bool roomDraughtTaken = false;
        // set for a build for a changed make-up: the trip stays
        bool keep = false;
    };
    STrip m_Trip;
    // What RoomsChanging noted for RoomsApplied.
    std::vector<SRoomBefore> m_RoomsBefore;
    void ForgetTripUnlessKept();
    // The warm zones carried back (m_Trip.returning) once the structure is built: set by the
    // room's rule where the program sets them, and named to the user where they do not end
    // as he typed them.
    void TellReturnedWarmZones();
    int m_bEinRaum = 0;
    int m_nDokArt = -1;
    int m_nAktWrz = 0;
    int m_nAktVerb = 0;
    int m_nAktSchorn = 0;
    int m_nStartIndex = 0;
    CModul *m_pKette = nullptr; // not owned
    int m_nErgebnisWahl = -1;
    int m_bOptimierung = 0;
    int m_bUndoSichern = 1;
    int m_bTempFallBerechnet = 0;
    int m_nAbbruch = 0;
    int m_nMaxIteration = 500;
    unsigned char m_bDinKorrektur = 1;
    int m_nIterationMax = 5;
    double m_dIterWert1 = 13.5;
    double m_dIterWert2 = 24.0;
    double m_dMaxDistance = 0.3;
    unsigned char m_bKeineLoesung = 0;
    unsigned char m_bSaugerUebernommen = 0;
    bool m_bFanPageAnswered = false;
    int m_nKondensation = 0;
    int m_nWmin = 0;
    int m_nGaskonstante = 0;
    int m_nSchichten = 1;
    int m_nEN13384 = 1;
    int m_nWert82 = 0;
    int m_nWert87 = 1;
    int m_bGespeichert = 0;
    CString m_strProposedPath; // see ProposePathName
    int m_nSplitWahl1 = 0;
    int m_bKopie = 0;
    // The components of the chain in walk order and the sketch symbols of the structure.
    std::vector<CModul *> m_lstModule; // not owned
    CNavTree m_NavTree;
    // The heat exchanger in the chain (not owned; null while the document has none).
    CModul *m_pWTauscher = nullptr;
    // The component that carries the secondary-air device (not owned).
    CModul *m_pNebenLuftTraeger = nullptr;
    // The case indices of the multiple-occupancy passes F0..F6 (-1 not calculated).
    int m_MFFall[7] = {-1, -1, -1, -1, -1, -1, -1};
    // The top chimney sections of the multiple-occupancy sketch.
    int m_nSketchSchornMF = 0;
    // Multiple-occupancy optimisation: the result of every tried cross-section (emptied at
    // the start of each run) and the stop request of the progress window's Cancel.
    std::vector<std::unique_ptr<CErgebnis_MF>> m_OptiErgebnisseMF;
    int m_bOptiStop = 0;
    // The measures of multiple occupancy offered after the last result (the calculation
    // layer's measures object; null when none); the next run reads and drops them.
    std::unique_ptr<CObject> m_pOptiM;
    CQuerschnittMF m_LetzterQuerschnittMF;

    int m_nTuev = 1;
    int m_nGrenzen = 0;
    // The path names a file this project was read from or saved to: only such a project is
    // remembered as the last project.
    bool m_bOnDisk = false;
    // The online service's text file the project was taken from; it goes once the project is
    // saved, so the service's input is never lost before the project is kept.
    CString m_strImportSource;
    // The shared result number and text of the queries: valid until the next query.
    double m_dQueryNumber = 0.0;
    CString m_strQueryText;
    double m_MuendungBlock[11] = {};
};
