// The scramble table, the check character and the stored default row.

#include "bestlist/Unit2Scramble.h"

#include <string_view>

namespace {
// 91 distinct characters; position j pairs with position 92 - j. Blank and double quote are
// left out, so a scrambled row never starts or ends with a character the file format trims.
constexpr std::u16string_view scrambleTable =
    u"X(wR2yf6PZb%S1*G{FK~h;m/x<.Y^LMkB!Qv&|78'CA,4aJnNr3d=jO@l[eD5VTpIW?>:qc}go_s-zt+i0uHEU)9#$]";
static_assert(scrambleTable.size() == 91);

// Start addend, start multiplier, factor of the odd positions, modulus and base code: the
// check character is one of '0' to 'Z'.
constexpr std::uint64_t startAddend = 7;
constexpr std::uint64_t startMultiplier = 13;
constexpr std::uint32_t oddFactor = 29;
constexpr std::uint64_t modulus = 43;
constexpr char16_t baseCode = u'0';
} // namespace

// "__ _____ ____________": its row key ranks below every result, so any result enters a
// list of empty places.
const std::u16string storedDefaultRow = u"{{ {{{{{ {{{{{{{{{{{{";
const std::u16string storedDefaultEntry = u"{{ {{{{{ {{{{{{{{{{{{e";

std::u16string scramble(const std::u16string& T) {
    std::u16string out = T;
    for (char16_t& c : out) {
        const std::size_t j = scrambleTable.find(c);
        if (j != std::u16string_view::npos) {
            c = scrambleTable[scrambleTable.size() - 1 - j];
        }
    }
    return out;
}

int digitSum(std::uint32_t n) {
    int sum = 0;
    for (; n > 0; n /= 10) {
        sum += int(n % 10);
    }
    return sum;
}

char16_t checkChar(const std::u16string& T) {
    // 64 bits: a hostile value of millions of characters must not overflow the sum.
    std::uint64_t s = (T.size() + startAddend) * startMultiplier;
    for (std::size_t i = 0; i < T.size(); ++i) {
        const std::uint32_t code = T[i];
        // i counts from 0, so even i are the odd positions.
        s += (i % 2 == 0) ? std::uint64_t(digitSum(code * oddFactor)) : code;
    }
    return char16_t(baseCode + s % modulus);
}

std::u16string withCheckChar(const std::u16string& T) {
    return T + checkChar(T);
}

int verifyCheckChar(const std::u16string& S) {
    if (S.empty()) {
        return -1;
    }
    const std::u16string body = S.substr(0, S.size() - 1);
    return checkChar(body) == S.back() ? int(body.size()) : -1;
}

std::u16string encodeRow(const std::u16string& row) {
    return scramble(withCheckChar(row));
}

std::optional<std::u16string> decodeRow(const std::u16string& stored) {
    if (stored.size() > maxRowLength + 1) {
        return std::nullopt;
    }
    const std::u16string plain = scramble(stored);
    const int n = verifyCheckChar(plain);
    if (n < 0) {
        return std::nullopt;
    }
    return plain.substr(0, std::size_t(n));
}
