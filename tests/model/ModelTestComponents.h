#pragma once
// Small components for the tests of the tree, the walks and the iteration: a component that
// takes the runtime class name of any real component (so the walks recognise junctions,
// heat generators and secondary-air devices by name), records the calls it gets, and
// answers with states and values the test chose.

#include <memory>
#include <string>
#include <vector>

#include "model/CModul.h"

namespace orvtest {

class CTestModul : public CModul {
public:
    // name: the runtime class name; tag: the name in the call log.
    CTestModul(const char *className, std::string tag, std::vector<std::string> *log = nullptr)
        : m_class{className, 0xFFFF, nullptr, &CObject::classCObject}, m_tag(std::move(tag)), m_log(log) {
        m_Out.m_dMassenstrom1 = static_cast<double>(m_tag.size());
    }

    const CRuntimeClass *GetRuntimeClass() const override { return &m_class; }

    CAbgasZustand *Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                             const CAbgasZustand *in2, int flag) override {
        Log("calc");
        m_pIn = in;
        m_pIn2 = in2;
        m_nCase = caseCode;
        m_nRun = runIndex;
        m_nFlag = flag;
        return &m_Out;
    }
    CAbgasZustand *CheckPressure(const CAbgasZustand *in, short, short, int) override {
        Log("pressure");
        m_pIn = in;
        return m_bTakesPart ? &m_Pressure : nullptr;
    }
    void SetNeighbourArea(double a) override { m_dNeighbourArea = a; }
    double GetArea() override { return m_dArea; }
    void SetNeighbourAirArea(double a) override { m_dNeighbourAirArea = a; }
    double GetAirArea() override { return m_dAirArea; }
    int GetInputStatus() override { return 1; }
    void SetTotalLength(double l) override { m_dTotal = l; }
    void AddTotalLength(double l) override { m_dTotal += l; }
    double GetTotalLength() override { return m_dTotal; }
    void ResetTotalLength() override { m_dTotal = m_dLength; }
    int HasJunctionFitting() override { return m_nJunctionFitting; }
    double GetConnectorArea() override { return m_dConnectorArea; }
    void DeleteLastCase() override { Log("deleteLast"); }
    int DeleteCase(int run) override {
        Log("delete");
        return run;
    }
    void AddResultLines(CAusgabeListe &, int &) override { Log("results"); }
    void TakeInletValue(double *) override { Log("inlet"); }
    void PassConnectionValues(int *i, double *x, double *) override {
        m_nSeenI = *i;
        m_dSeenX = *x;
        *i += 1;
        *x += 10.0;
    }

    void Log(const char *what) {
        if (m_log)
            m_log->push_back(m_tag + ":" + what);
    }

    CRuntimeClass m_class;
    std::string m_tag;
    std::vector<std::string> *m_log;
    CAbgasZustand m_Out;
    CAbgasZustand m_Pressure;
    bool m_bTakesPart = true;
    const CAbgasZustand *m_pIn = nullptr;
    const CAbgasZustand *m_pIn2 = nullptr;
    short m_nCase = 0;
    short m_nRun = 0;
    int m_nFlag = 0;
    double m_dArea = 0.0;
    double m_dAirArea = 0.0;
    double m_dNeighbourArea = -1.0;
    double m_dNeighbourAirArea = -1.0;
    double m_dLength = 0.0;
    double m_dTotal = 0.0;
    double m_dConnectorArea = 0.0;
    int m_nJunctionFitting = 0;
    int m_nSeenI = -1;
    double m_dSeenX = -1.0;
};

// Components owned by the test, created by class name.
class CTestTree {
public:
    CTestModul &Add(const char *className, const std::string &tag) {
        m_items.push_back(std::make_unique<CTestModul>(className, tag, &log));
        return *m_items.back();
    }
    std::vector<std::string> log;

private:
    std::vector<std::unique_ptr<CTestModul>> m_items;
};

} // namespace orvtest
