#pragma once
// A block of result cells for one operating case of a multiple-occupancy calculation: one
// row per occupancy, one column per appliance, row-major.

#include <cstddef>
#include <vector>

// One appliance's results in one operating case. What the values mean depends on the
// matrix (see CErgebnis_MF): value 0 the flue-gas mass flow m_W (-1: not calculated in the
// maximum case), value 1 the mass flow m_Wc the calculation allows, value 2 the draught
// P_Z (P_wmax or P_womin in the matrices of the maximum case), value 3 the permitted
// P_wcmax or P_wocmin, value 4 the required pressure P_B.
struct CErgebnisZelle {
    double m_dWert[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    int m_nLoesung = 1; // 1 when the calculation found a solution for this appliance
    int m_nModus = 0;   // the make-up's calculation mode of the cell: 0 "Norm", 1 "Aus", 2 "-"
    // The solution flag the record keeps aside while a fan that cannot deliver holds it back
    // (CErgebnis_MF::HoldSolutions); not stored.
    int m_nGehalten = 1;
};

class CErgebnisMatrix {
public:
    CErgebnisMatrix() = default;
    // rows × cols cells with the values of a new cell; negative sizes count as 0.
    CErgebnisMatrix(int rows, int cols);

    // Frees the own cells and takes over the size and every cell of the other matrix.
    void Assign(const CErgebnisMatrix &other);
    // Frees the cells; the matrix is then 0 × 0.
    void FreeRecordBuffer();

    int GetRows() const { return m_nRows; }
    int GetCols() const { return m_nCols; }
    bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < m_nRows && j < m_nCols; }
    // Cell [i][j]: appliance j of occupancy i. The indices must be inside.
    CErgebnisZelle &Cell(int i, int j) { return m_Zellen[Index(i, j)]; }
    const CErgebnisZelle &Cell(int i, int j) const { return m_Zellen[Index(i, j)]; }

private:
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(m_nCols) + static_cast<std::size_t>(j);
    }

    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<CErgebnisZelle> m_Zellen;
};
