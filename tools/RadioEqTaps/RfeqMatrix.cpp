// The matrix routines of the least-squares solve.
#include "RadioEqTaps/RadioEqTaps.h"

#include <cstdio>
#include <limits>
#include <vector>

#include "RadioEqTaps/CRealMatrix.h"
#include "RadioEqTaps/RfeqInternal.h"

namespace {

// Cofactor expansion costs n! products; beyond this size it is refused.
constexpr int kLargestMatrix = 10;

bool SizeAllowed(int n)
{
    if (n >= 1 && n <= kLargestMatrix)
        return true;
    std::fputs("Matrix size should be an integer from 1 to 10!\n", stderr);
    return false;
}

// The determinant of the square part of A made of the given rows and of the columns in a bit
// mask, by cofactor expansion along its first row. A minor is the same whichever cofactor of
// the row above reaches it, so each is expanded once and its value kept: the sums are the ones
// the plain recursion forms, in the same order, at a cost of 2^n instead of n!.
class CCofactorExpansion {
public:
    // The columns are 0 to n - 1.
    CCofactorExpansion(double** a, std::vector<int> rows, int n) : m_a(a), m_rows(std::move(rows))
    {
        const std::size_t masks = std::size_t{1} << n;
        m_value.resize(masks);
        m_known.assign(masks, 0);
    }

    double Determinant(unsigned columns)
    {
        const int size = static_cast<int>(m_rows.size());
        const int count = __builtin_popcount(columns);
        const int row = m_rows[static_cast<std::size_t>(size - count)];
        if (count == 1)
            return m_a[row][__builtin_ctz(columns)];
        if (m_known[columns])
            return m_value[columns];
        double sum = 0.0;
        double sign = 1.0;
        for (unsigned rest = columns; rest != 0; rest &= rest - 1) {
            const int col = __builtin_ctz(rest);
            sum += sign * m_a[row][col] * Determinant(columns & ~(1u << col));
            sign = -sign;
        }
        m_known[columns] = 1;
        m_value[columns] = sum;
        return sum;
    }

private:
    double** m_a;
    std::vector<int> m_rows;
    std::vector<double> m_value;
    std::vector<char> m_known;
};

std::vector<int> RowsWithout(int n, int skipped)
{
    std::vector<int> rows;
    for (int r = 0; r < n; ++r) {
        if (r != skipped)
            rows.push_back(r);
    }
    return rows;
}

// The inverse into a matrix of the routines' own; false (with the message) when refused.
bool Invert(double** a, int n, CRealMatrix& inverse)
{
    if (!SizeAllowed(n))
        return false;
    const double determinant = CCofactorExpansion(a, RowsWithout(n, -1), n).Determinant((1u << n) - 1);
    if (determinant == 0.0) {
        std::fputs("Matrix is singular, no inverse!\n", stderr);
        return false;
    }
    if (n == 1) {
        inverse.At(0, 0) = 1.0 / a[0][0];
        return true;
    }
    const unsigned all = (1u << n) - 1;
    for (int i = 0; i < n; ++i) {
        CCofactorExpansion minors(a, RowsWithout(n, i), n);
        for (int j = 0; j < n; ++j) {
            const double sign = (i + j) % 2 == 0 ? 1.0 : -1.0;
            inverse.At(j, i) = sign * minors.Determinant(all & ~(1u << j)) / determinant;
        }
    }
    return true;
}

}  // namespace

void Matrix_Add(double** a, double** b, double** c, int32_t n)
{
    for (int r = 0; r < n; ++r) {
        for (int k = 0; k < n; ++k)
            c[r][k] = a[r][k] + b[r][k];
    }
}

void Matrix_Mult(double** a, double** b, double** c, int32_t rows, int32_t inner, int32_t cols)
{
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < cols; ++k) {
            double sum = 0.0;
            for (int m = 0; m < inner; ++m)
                sum += a[r][m] * b[m][k];
            c[r][k] = sum;
        }
    }
}

void CpxMatrix_Mult(double** aRe, double** aIm, double** bRe, double** bIm, double** cRe, double** cIm, int32_t rows,
                    int32_t inner, int32_t cols)
{
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < cols; ++k) {
            double re = 0.0;
            double im = 0.0;
            for (int m = 0; m < inner; ++m) {
                re += aRe[r][m] * bRe[m][k] - aIm[r][m] * bIm[m][k];
                im += aRe[r][m] * bIm[m][k] + aIm[r][m] * bRe[m][k];
            }
            cRe[r][k] = re;
            cIm[r][k] = im;
        }
    }
}

void CpxMatrix_Mult_Vec(double** aRe, double** aIm, double* v, double* outRe, double* outIm, int32_t rows, int32_t cols)
{
    for (int r = 0; r < rows; ++r) {
        double re = 0.0;
        double im = 0.0;
        for (int k = 0; k < cols; ++k) {
            re += aRe[r][k] * v[k];
            im += aIm[r][k] * v[k];
        }
        outRe[r] = re;
        outIm[r] = im;
    }
}

void CpxMatrix_Mult_CpxVec(double** aRe, double** aIm, double* vRe, double* vIm, double* outRe, double* outIm,
                           int32_t rows, int32_t cols)
{
    for (int r = 0; r < rows; ++r) {
        double re = 0.0;
        double im = 0.0;
        for (int k = 0; k < cols; ++k) {
            re += aRe[r][k] * vRe[k] - aIm[r][k] * vIm[k];
            im += aRe[r][k] * vIm[k] + aIm[r][k] * vRe[k];
        }
        outRe[r] = re;
        outIm[r] = im;
    }
}

void Matrix_Trans(double** aRe, double** aIm, double** bRe, double** bIm, int32_t rows, int32_t cols)
{
    for (int i = 0; i < cols; ++i) {
        for (int k = 0; k < rows; ++k) {
            bRe[i][k] = aRe[k][i];
            bIm[i][k] = -aIm[k][i];
        }
    }
}

double getA(double** a, int32_t n)
{
    if (!SizeAllowed(n))
        return std::numeric_limits<double>::quiet_NaN();
    return CCofactorExpansion(a, RowsWithout(n, -1), n).Determinant((1u << n) - 1);
}

void getAStart(double** a, int32_t n, double** b)
{
    if (n < 1 || n > kLargestMatrix) {
        SizeAllowed(n);
        return;
    }
    CRealMatrix inverse(n, n);
    if (Invert(a, n, inverse))
        inverse.CopyTo(b);
}

bool rfeq::InvertComplex(double** aRe, double** aIm, int n)
{
    if (!SizeAllowed(n))
        return false;
    // For X + jY: R = X^-1; S = R Y; R = X + Y S; the real part of the inverse is R^-1 and the
    // imaginary part -(S R^-1). Everything is formed before X and Y are replaced.
    CRealMatrix r(n, n);
    if (!Invert(aRe, n, r))
        return false;
    CRealMatrix s(n, n);
    Matrix_Mult(r.Rows(), aIm, s.Rows(), n, n, n);
    Matrix_Mult(aIm, s.Rows(), r.Rows(), n, n, n);
    Matrix_Add(aRe, r.Rows(), r.Rows(), n);
    CRealMatrix x(n, n);
    if (!Invert(r.Rows(), n, x))
        return false;
    CRealMatrix y(n, n);
    Matrix_Mult(s.Rows(), x.Rows(), y.Rows(), n, n, n);
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col)
            y.At(row, col) = -y.At(row, col);
    }
    x.CopyTo(aRe);
    y.CopyTo(aIm);
    return true;
}

void CpxMatrixInv(double** aRe, double** aIm, int32_t n)
{
    rfeq::InvertComplex(aRe, aIm, n);
}
