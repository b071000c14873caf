#pragma once
// A rows x cols matrix of 64-bit reals in the routines' own form, an array of row pointers,
// with storage it owns.
#include <vector>

class CRealMatrix {
public:
    CRealMatrix(int rows, int cols);
    CRealMatrix(const CRealMatrix& other);
    CRealMatrix& operator=(const CRealMatrix& other);

    double** Rows() { return m_rows.data(); }
    double* Row(int row) { return m_rows[static_cast<std::size_t>(row)]; }
    double& At(int row, int col) { return m_rows[static_cast<std::size_t>(row)][col]; }
    // Copies the values into a matrix of the same shape given by its row pointers.
    void CopyTo(double** target) const;

private:
    void Link();

    int m_rowCount;
    int m_colCount;
    std::vector<double> m_values;
    std::vector<double*> m_rows;
};
