#pragma once
// The plain-text explanation after a calculation: why the installation
// fails and what could be done, assembled from numbered texts of the information table. The
// same call renews the measures object, so the measures offered match the text.

#include <functional>

#include "platform/mfc/CString.h"

class CNebenLuft;
class COrvalinDoc;
struct CSingleCalcData;

class CMassnahmenText {
public:
    using InfoTextSource = std::function<CString(int)>;

    // The text of single occupancy; renews data.opti and evaluates it. source gives the
    // information text of a number (empty when the table has none).
    static CString GetMassnahmenTextE(COrvalinDoc &doc, CSingleCalcData &data, const InfoTextSource &source);
    static CString GetMassnahmenTextE(COrvalinDoc &doc, CSingleCalcData &data);
    // The text of multiple occupancy; renews the document's COpti_M and evaluates it.
    static CString GetMassnahmenTextM(COrvalinDoc &doc, const InfoTextSource &source);
    static CString GetMassnahmenTextM(COrvalinDoc &doc);
    // The text of the project's kind.
    static CString GetMassnahmenText(COrvalinDoc &doc, CSingleCalcData &data);

    // A database text used as a format with one integer and one real: the first integer
    // conversion (%d, %i) and the first real conversion (%f, %e, %g with flags, width and
    // precision) are filled, "%%" gives "%"; anything else stays as it stands, so a text
    // with other or further placeholders can never read arguments that are not there.
    static CString FormatIntReal(const CString &format, int n, double x);

private:
    // Whether the secondary-air device opened at its own min. set pressure (not at the
    // appliance's greater need), so that a lower setting would let it open earlier.
    static bool DeviceOpensAtItsSetting(const COrvalinDoc &doc);
    // Whether a group of a flatter characteristic than the device's exists to be advised.
    static bool FlatterGroupExists(const CNebenLuft &device);
};
