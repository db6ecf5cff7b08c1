#pragma once
// What the data objects of the model (make-up, basic data) ask of the project document
// beyond the numbered queries: marking it modified, taking an edited make-up over, and
// refilling the system tree. The project document implements it; document query 37
// (DI_DOCUMENT) hands it out.

class CAufBauE;
class CModul;
class CTreeCtrl;
struct CAmbientUse;

class IModelDocument {
public:
    virtual ~IModelDocument() = default;
    // Marks the document modified (the results are no longer current).
    virtual void SetModifiedFlag(bool modified = true) = 0;
    // Takes an edited make-up over in a multiple-occupancy project (adapts the components,
    // copies it, rebuilds the structure, presets the basic data).
    virtual void ApplyAufBauE(CAufBauE *aufbau, int mode, int flag) = 0;
    // The same for a single-occupancy project.
    virtual void ApplyAufbauChange(CAufBauE *aufbau, int mode, int flag) = 0;
    // Clears the tree and fills it again with the items of the project.
    virtual void FillSystemTree(CTreeCtrl *tree) = 0;
    // What a calculation of the project as it stands takes of the basic data's ambient
    // temperatures (see CAmbientUse); false when the document cannot tell, and every entry
    // counts then.
    virtual bool GetAmbientUse(CAmbientUse &) { return false; }
    // A page is about to change what decides the installation rooms the pieces and sections
    // stand beside (a room's kind, the make-up's air supply), and has changed it: their zones
    // follow the rooms as they now are, knowing which were ventilated before.
    virtual void RoomsChanging() {}
    virtual void RoomsApplied() {}
};

// The current document (query 37) as the model sees it; null when there is none.
IModelDocument *GetModelDocument();
// 1 when the current project is of multiple occupancy (query 2).
bool IsMultiOccupancy();
// The make-up of the current document (query 51); null when there is none.
CAufBauE *GetDocumentAufBauE();
// The connecting piece or chimney section of a slot (query 49); null when there is none.
CModul *GetRohrBySlot(int slot);
