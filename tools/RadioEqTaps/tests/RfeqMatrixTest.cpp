/*
 * Compares the exported matrix routines with Eigen on small random matrices, and the tap code
 * conversion with a fixed table. Helpers copy between Eigen's matrices and CRealMatrix, whose
 * Rows() is what the routines take; complex matrices travel as separate real and imaginary parts.
 * Besides results, the tests pin down which arguments a routine may overwrite, and that a refused
 * size or a singular matrix leaves the checked matrices as they were. The generators have fixed
 * seeds, so their matrices repeat from run to run.
 */
#include <Eigen/LU>

#include <cmath>
#include <random>
#include <gtest/gtest.h>

#include "RadioEqTaps/CRealMatrix.h"
#include "RadioEqTaps/RadioEqTaps.h"

namespace {

using RMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
using CMatrix = Eigen::MatrixXcd;

// Copies element by element, so the result shares no storage with the Eigen matrix and a routine
// that writes in place cannot alter the expected values.
CRealMatrix ToRoutine(const RMatrix& m)
{
    CRealMatrix out(static_cast<int>(m.rows()), static_cast<int>(m.cols()));
    for (int r = 0; r < m.rows(); ++r) {
        for (int c = 0; c < m.cols(); ++c)
            out.At(r, c) = m(r, c);
    }
    return out;
}

// Takes the size from the caller; rows and cols must not exceed those the matrix was made with.
RMatrix FromRoutine(CRealMatrix& m, int rows, int cols)
{
    RMatrix out(rows, cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            out(r, c) = m.At(r, c);
    }
    return out;
}

// Draws row by row from the caller's generator, so adding or reordering calls changes the matrices
// that later calls return.
RMatrix Random(std::mt19937& rng, int rows, int cols)
{
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    RMatrix m(rows, cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            m(r, c) = value(rng);
    }
    return m;
}

// The largest absolute difference of any one element, which makes the tolerances below bounds per
// element. Both matrices must have the same size.
double Difference(const RMatrix& a, const RMatrix& b)
{
    return (a - b).cwiseAbs().maxCoeff();
}

TEST(RfeqMatrix, ProductsSumsAndConjugateTransposeMatchEigen)
{
    std::mt19937 rng(7);
    // Three different dimensions, 3x4 times 4x5, so that swapped size arguments or indices show
    // up.
    const RMatrix aRe = Random(rng, 3, 4), aIm = Random(rng, 3, 4);
    const RMatrix bRe = Random(rng, 4, 5), bIm = Random(rng, 4, 5);
    const CMatrix a = aRe.cast<std::complex<double>>() + std::complex<double>(0, 1) * aIm.cast<std::complex<double>>();
    const CMatrix b = bRe.cast<std::complex<double>>() + std::complex<double>(0, 1) * bIm.cast<std::complex<double>>();

    CRealMatrix ar = ToRoutine(aRe), ai = ToRoutine(aIm), br = ToRoutine(bRe), bi = ToRoutine(bIm);
    CRealMatrix cr(3, 5), ci(3, 5);
    // The real product fills cr first; the complex product then writes over it, so the output need
    // not be cleared between calls.
    Matrix_Mult(ar.Rows(), br.Rows(), cr.Rows(), 3, 4, 5);
    EXPECT_LT(Difference(FromRoutine(cr, 3, 5), aRe * bRe), 1e-12);

    CpxMatrix_Mult(ar.Rows(), ai.Rows(), br.Rows(), bi.Rows(), cr.Rows(), ci.Rows(), 3, 4, 5);
    const CMatrix c = a * b;
    EXPECT_LT(Difference(FromRoutine(cr, 3, 5), c.real()), 1e-12);
    EXPECT_LT(Difference(FromRoutine(ci, 3, 5), c.imag()), 1e-12);

    CRealMatrix tr(4, 3), ti(4, 3);
    Matrix_Trans(ar.Rows(), ai.Rows(), tr.Rows(), ti.Rows(), 3, 4);
    // The transpose also conjugates: element (r, c) of the result is the real part of a(c, r) and
    // its negated imaginary part. Values are only moved and negated, so equality is exact.
    EXPECT_EQ(FromRoutine(tr, 4, 3), RMatrix(a.adjoint().real()));
    EXPECT_EQ(FromRoutine(ti, 4, 3), RMatrix(a.adjoint().imag()));

    // Eigen's Random does not draw from rng, so these values do not depend on its seed.
    const Eigen::VectorXd vRe = Eigen::VectorXd::Random(4), vIm = Eigen::VectorXd::Random(4);
    Eigen::VectorXd outRe(3), outIm(3);
    // The routine is given a writable copy, and the expected product is formed from the constant
    // original.
    Eigen::VectorXd v = vRe;
    CpxMatrix_Mult_Vec(ar.Rows(), ai.Rows(), v.data(), outRe.data(), outIm.data(), 3, 4);
    const Eigen::VectorXcd real = a * vRe.cast<std::complex<double>>();
    EXPECT_LT((outRe - real.real()).cwiseAbs().maxCoeff(), 1e-12);
    EXPECT_LT((outIm - real.imag()).cwiseAbs().maxCoeff(), 1e-12);
    Eigen::VectorXd wRe = vRe, wIm = vIm;
    CpxMatrix_Mult_CpxVec(ar.Rows(), ai.Rows(), wRe.data(), wIm.data(), outRe.data(), outIm.data(), 3, 4);
    const Eigen::VectorXcd complex =
        a * (vRe.cast<std::complex<double>>() + std::complex<double>(0, 1) * vIm.cast<std::complex<double>>());
    EXPECT_LT((outRe - complex.real()).cwiseAbs().maxCoeff(), 1e-12);
    EXPECT_LT((outIm - complex.imag()).cwiseAbs().maxCoeff(), 1e-12);

    // The sum may be written over either operand.
    CRealMatrix s1 = ToRoutine(aRe.leftCols(3).topRows(3)), s2 = ToRoutine(aIm.leftCols(3).topRows(3));
    // s1 is operand and target at once, so the expected sum is built from aRe and aIm rather than
    // from s1.
    Matrix_Add(s1.Rows(), s2.Rows(), s1.Rows(), 3);
    EXPECT_LT(Difference(FromRoutine(s1, 3, 3), aRe.leftCols(3).topRows(3) + aIm.leftCols(3).topRows(3)), 1e-15);
}

TEST(RfeqMatrix, DeterminantsAndInversesMatchEigenUpToTen)
{
    std::mt19937 rng(11);
    for (int n = 1; n <= 10; ++n) {
        // Entries lie within -1 to 1, and adding 2 on the diagonal makes a nearly singular x
        // unlikely. That matters for the complex case too, where x is the real part.
        const RMatrix x = Random(rng, n, n) + 2.0 * RMatrix::Identity(n, n);
        const RMatrix y = Random(rng, n, n);
        CRealMatrix xr = ToRoutine(x);
        // The tolerance is relative, since the determinant's size varies widely between n = 1 and
        // n = 10.
        EXPECT_NEAR(getA(xr.Rows(), n), x.determinant(), 1e-10 * std::fabs(x.determinant())) << n;
        EXPECT_EQ(FromRoutine(xr, n, n), x) << "getA changed its matrix";

        CRealMatrix inverse(n, n);
        // The real inverse goes to a matrix of its own, while the complex one below replaces both
        // of its inputs. That is why cr and ci are fresh copies and the expected inverse comes
        // from Eigen's c.
        getAStart(xr.Rows(), n, inverse.Rows());
        EXPECT_LT(Difference(FromRoutine(inverse, n, n), x.inverse()), 1e-10) << n;

        const CMatrix c = x.cast<std::complex<double>>() + std::complex<double>(0, 1) * y.cast<std::complex<double>>();
        const CMatrix expected = c.inverse();
        CRealMatrix cr = ToRoutine(x), ci = ToRoutine(y);
        CpxMatrixInv(cr.Rows(), ci.Rows(), n);
        EXPECT_LT(Difference(FromRoutine(cr, n, n), expected.real()), 1e-9) << n;
        EXPECT_LT(Difference(FromRoutine(ci, n, n), expected.imag()), 1e-9) << n;
    }
}

TEST(RfeqMatrix, SizesAboveTenAndSingularMatricesAreRefused)
{
    std::mt19937 rng(3);
    const RMatrix big = Random(rng, 11, 11);
    CRealMatrix b = ToRoutine(big), bi = ToRoutine(big), out(11, 11);
    testing::internal::CaptureStderr();
    // A refused size gives NaN, which cannot be mistaken for a determinant; a singular matrix
    // gives 0 instead.
    EXPECT_TRUE(std::isnan(getA(b.Rows(), 11)));
    getAStart(b.Rows(), 11, out.Rows());
    CpxMatrixInv(b.Rows(), bi.Rows(), 11);
    EXPECT_TRUE(std::isnan(getA(b.Rows(), 0)));
    // One message for each of the four refused calls: size 11 three times, then size 0.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Matrix size should be an integer from 1 to 10!\n"
                                                      "Matrix size should be an integer from 1 to 10!\n"
                                                      "Matrix size should be an integer from 1 to 10!\n"
                                                      "Matrix size should be an integer from 1 to 10!\n");
    // Nothing was stored in out before the call, so zeros mean the refused inverse wrote no values
    // there.
    EXPECT_EQ(FromRoutine(out, 11, 11), RMatrix::Zero(11, 11));
    EXPECT_EQ(FromRoutine(b, 11, 11), big);

    // Exactly singular: the last two rows are equal; the real part of the complex one too.
    RMatrix singular(3, 3);
    // Expanding along the first row, each 2x2 minor is zero: 2 * (6 - 6) - 1 * (3 - 3) + 5 * (2 -
    // 2). Small integers keep this exact, so the determinant can be compared with 0.0 without a
    // tolerance.
    singular << 2, 1, 5, 1, 2, 3, 1, 2, 3;
    CRealMatrix s = ToRoutine(singular), si = ToRoutine(singular), target(3, 3);
    // A marker that would be lost if the refused inverse wrote to its target.
    target.At(0, 0) = 42;
    EXPECT_EQ(getA(s.Rows(), 3), 0.0);
    testing::internal::CaptureStderr();
    getAStart(s.Rows(), 3, target.Rows());
    CpxMatrixInv(s.Rows(), si.Rows(), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Matrix is singular, no inverse!\nMatrix is singular, no inverse!\n");
    EXPECT_EQ(target.At(0, 0), 42);
    // The complex inverse works in place, so on refusal both parts must still hold the input.
    EXPECT_EQ(FromRoutine(s, 3, 3), singular);
    EXPECT_EQ(FromRoutine(si, 3, 3), singular);

    // The 1x1 case is checked apart: 0 is refused as singular, while 4 gives 1 / 4 = 0.25 exactly.
    CRealMatrix zero(1, 1), one(1, 1);
    testing::internal::CaptureStderr();
    getAStart(zero.Rows(), 1, one.Rows());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Matrix is singular, no inverse!\n");
    zero.At(0, 0) = 4;
    getAStart(zero.Rows(), 1, one.Rows());
    EXPECT_EQ(one.At(0, 0), 0.25);
}

TEST(RfeqCode, TapCodes)
{
    struct SCase {
        int32_t value;
        uint32_t code;
    };
    // Bit 15 is the sign, the bits from 10 up hold the power of two and the low ten bits the
    // fraction. For 3 = 1.5 * 2, the exponent 1 gives 0x0400 and the fraction 0.5 * 1024 gives
    // 0x0200, together 0x0600. The value 1 has exponent and fraction 0 and so takes code 0x0000,
    // which is why zero needs a code of its own, 0x4000.
    for (const SCase& c : {SCase{0, 0x4000}, SCase{1, 0x0000}, SCase{-1, 0x8000}, SCase{3, 0x0600},
                           SCase{-3, 0x8600}, SCase{511, 0x23FC}, SCase{-511, 0xA3FC}, SCase{2, 0x0400},
                           SCase{256, 0x2000}, SCase{1024, 0x2800}}) {
        int32_t value = c.value;
        EXPECT_EQ(fxp_to_VML(&value), c.code) << c.value;
        // The routine takes a pointer, so the test also holds it to leaving the value alone.
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
