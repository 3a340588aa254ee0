#pragma once

#include <emmintrin.h>

// Four lanes in one SSE2 register (every x86-64 processor has SSE2), with the operators the
// person kernel and the reverb need, so that their vector code reads like the scalar formulas.
// Comparisons give lane masks (all bits set where true) for &, select and friends.

struct Float4
{
    __m128 v;

    Float4() noexcept = default;
    explicit Float4 (__m128 x) noexcept : v (x) {}
    explicit Float4 (float x) noexcept : v (_mm_set1_ps (x)) {}

    static Float4 load (const float* p) noexcept { return Float4 (_mm_loadu_ps (p)); }

    /** p[0] and p[1] in the two low lanes, zeros above. */
    static Float4 loadPair (const float* p) noexcept
    {
        return Float4 (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p))));
    }

    void store (float* p) const noexcept { _mm_storeu_ps (p, v); }

    /** (v0 + v2) + (v1 + v3). */
    float sum() const noexcept
    {
        const __m128 pairs = _mm_add_ps (v, _mm_movehl_ps (v, v));
        return _mm_cvtss_f32 (_mm_add_ss (pairs, _mm_shuffle_ps (pairs, pairs, 1)));
    }
};

inline Float4 operator+ (Float4 a, Float4 b) noexcept { return Float4 (_mm_add_ps (a.v, b.v)); }
inline Float4 operator- (Float4 a, Float4 b) noexcept { return Float4 (_mm_sub_ps (a.v, b.v)); }
inline Float4 operator* (Float4 a, Float4 b) noexcept { return Float4 (_mm_mul_ps (a.v, b.v)); }
inline Float4 operator& (Float4 a, Float4 b) noexcept { return Float4 (_mm_and_ps (a.v, b.v)); }
inline Float4 operator< (Float4 a, Float4 b) noexcept { return Float4 (_mm_cmplt_ps (a.v, b.v)); }
inline Float4 operator> (Float4 a, Float4 b) noexcept { return Float4 (_mm_cmpgt_ps (a.v, b.v)); }
inline Float4 operator!= (Float4 a, Float4 b) noexcept { return Float4 (_mm_cmpneq_ps (a.v, b.v)); }

/** Lane by lane: mask set ? a : b. */
inline Float4 select (Float4 mask, Float4 a, Float4 b) noexcept
{
    return Float4 (_mm_or_ps (_mm_and_ps (mask.v, a.v), _mm_andnot_ps (mask.v, b.v)));
}

/** Lane by lane: x if x > 1, else 1, also where x is not a number. */
inline Float4 atLeastOne (Float4 x) noexcept
{
    return Float4 (_mm_max_ps (x.v, _mm_set1_ps (1.0f))); // maxps returns its second operand for NaN
}

/** From the pairs (x0, y0), (x1, y1), (x2, y2), (x3, y3) in the low lanes of p0 to p3:
    xs = (x0, x1, x2, x3) and ys = (y0, y1, y2, y3). */
inline void transposePairs (Float4 p0, Float4 p1, Float4 p2, Float4 p3, Float4& xs, Float4& ys) noexcept
{
    const __m128 low = _mm_unpacklo_ps (p0.v, p1.v);  // x0 x1 y0 y1
    const __m128 high = _mm_unpacklo_ps (p2.v, p3.v); // x2 x3 y2 y3
    xs = Float4 (_mm_movelh_ps (low, high));
    ys = Float4 (_mm_movehl_ps (high, low));
}

struct Int4
{
    __m128i v;

    explicit Int4 (__m128i x) noexcept : v (x) {}
    explicit Int4 (int x) noexcept : v (_mm_set1_epi32 (x)) {}

    static Int4 load (const int* p) noexcept { return Int4 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (p))); }

    void store (int* p) const noexcept { _mm_storeu_si128 (reinterpret_cast<__m128i*> (p), v); }
};

inline Int4 operator+ (Int4 a, Int4 b) noexcept { return Int4 (_mm_add_epi32 (a.v, b.v)); }
inline Int4 operator- (Int4 a, Int4 b) noexcept { return Int4 (_mm_sub_epi32 (a.v, b.v)); }
inline Int4 operator& (Int4 a, Int4 b) noexcept { return Int4 (_mm_and_si128 (a.v, b.v)); }
inline Int4 operator== (Int4 a, Int4 b) noexcept { return Int4 (_mm_cmpeq_epi32 (a.v, b.v)); }

/** Bit j set where lane j of the mask is set. */
inline int laneBits (Int4 mask) noexcept { return _mm_movemask_ps (_mm_castsi128_ps (mask.v)); }

/** Conversion toward zero, like a cast to int. */
inline Int4 truncate (Float4 x) noexcept { return Int4 (_mm_cvttps_epi32 (x.v)); }
inline Float4 toFloat (Int4 x) noexcept { return Float4 (_mm_cvtepi32_ps (x.v)); }
