// What this program's single-precision numbers make of the cases tools/numbers_against_pcbasic.py
// asks the platform's BASIC about, one a line on standard input:
//   text HEX          the four bytes (MKS$ order) -> their text
//   arith HEX HEX     two numbers -> the bytes of sum, difference, product, quotient ("E6" for
//                     the overflow, "E11" for a division by zero)
//   value TEXT        a decimal text -> the bytes of its value ("E6" past the range)
#include <array>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "console/console.h"

using namespace quill;

namespace {

Single fromHex(const std::string& hex) {
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    return Single::fromBytes(bytes);
}

std::string hexOf(Single value) {
    const auto b = value.bytes();
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", b[0], b[1], b[2], b[3]);
    return text;
}

std::string resultOf(Single value) {
    return value.overflowed() ? "E6" : hexOf(value);
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "text") {
            std::string hex;
            in >> hex;
            std::cout << numberText(fromHex(hex)) << '\n';
        } else if (kind == "arith") {
            std::string a, b;
            in >> a >> b;
            const Single x = fromHex(a), y = fromHex(b);
            std::cout << resultOf(x + y) << ' ' << resultOf(x - y) << ' ' << resultOf(x * y) << ' '
                      << (y.isZero() ? "E11" : resultOf(x / y)) << '\n';
        } else if (kind == "value") {
            std::string text;
            in >> text;
            bool overflow = false;
            const auto value = parseNumberItem(text, &overflow);
            std::cout << (overflow || !value ? "E6" : hexOf(*value)) << '\n';
        }
    }
}
