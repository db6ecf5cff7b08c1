#pragma once
// The measures proposed after a failed calculation. Each measure is an int with three
// states: -1 not offered, 0 offered, 1 chosen. The base holds the twelve flags of single
// occupancy and the renovation shared by both occupancies.

#include "platform/mfc/CObject.h"

class COrvalinDoc;

// The twelve measures of single occupancy, in storage order.
enum : int {
    OPTI_QUERSCHNITT = 0, // "Querschnitt optimieren"
    OPTI_EINTRITT,        // "Gestaltung Eintritt"
    OPTI_SANIERUNG_P,     // "Sanierung durchführen" (pressure)
    OPTI_ZULUFT,          // "Zuluft"
    OPTI_SAUGER,          // "Rauchsauger"
    OPTI_FEUCHT,          // "Feuchte Betriebsweise"
    OPTI_VERBISO,         // "Isolierung Verbindungsstück"
    OPTI_KALTFREI,        // "Isolierung Kaltbereich und Freien"
    OPTI_BAUWECHSEL,      // "Andere Bauart Schornstein / Isolierung Einsatzrohr"
    OPTI_NEBENLUFT,       // "Einbau Nebenluftvorrichtung"
    OPTI_KONDENSATION,    // "Berücksichtigung der Kondensationswärme"
    OPTI_SANIERUNG_T,     // "Sanierung durchführen" (temperature)
    OPTI_ANZAHL
};

class COpti : public CObject {
public:
    COpti() { ResetFlags(); }
    ~COpti() override = default;
    COpti(const COpti &) = delete;
    COpti &operator=(const COpti &) = delete;

    void ResetFlags();
    void CopyFrom(const COpti &other);
    bool operator==(const COpti &other) const;
    bool operator!=(const COpti &other) const { return !(*this == other); }
    void Serialize(CArchive &) override {}

    virtual void Evaluate(COrvalinDoc &doc) = 0;
    virtual void Apply() = 0;

    // The renovation with the default chimney system: the CONFIG mask takes 0x110, the
    // variant is dropped and every chimney section becomes a round layered liner with the
    // target cross-section.
    void SwitchToDefaultSystem();
    // The frost-free chimney head: an insulated head with the standard insulating layer.
    void InsulateHeadFrostFree();
    // The arrangement code after the renovation.
    static unsigned RenovationConfig(unsigned config) { return config | 0x110u; }

    int m_Flag[OPTI_ANZAHL];
    // The secondary-air device is offered against too much draught (the largest-draught
    // check), not for the temperature: the catalogue shows it under the pressure condition.
    bool m_bNebenluftGegenZug = false;
    COrvalinDoc *m_pDoc = nullptr; // not owned
};
