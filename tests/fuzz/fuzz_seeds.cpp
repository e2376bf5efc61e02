// Writes starting inputs for the fuzzers into the folders given: ini/ and cursor/.
//
//   fuzz_seeds <corpus folder>

#include "CursorFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Builds small INI texts and cursor files in memory and writes each as one corpus file. main
// creates both folders before the first Write, since opening an ofstream does not create missing
// ones. The INI seeds start with a selector byte that ini_fuzz.cpp strips off; the cursor seeds
// have none, because cursor_fuzz.cpp parses its whole input.
void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    using namespace std::string_literals;
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root / "ini");
    std::filesystem::create_directories(root / "cursor");
    // The first byte picks section, key and operation.
    Write(root / "ini" / "settings", std::string("\x83") + "[schw]\nstufe=S\n");
    // 0x11 is 17, so the section is 17 % 7 = 3, the key 17 / 8 = 2, and the clear top bit asks for
    // a removal.
    Write(root / "ini" / "bestlist",
          std::string("\x11") + "[BL]\r\nober=\" x\"\r\nL10=abc\r\n\r\n[BLL]\r\nL10=def\r\n");
    Write(root / "ini" / "messy",
          std::string("\x92") + "\xEF\xBB\xBF; c\n [ a ]\rk = \"v\"\n[s\nj\xFF\n");
    // The s suffix keeps the embedded zero bytes; as a plain literal the text would end at the
    // first one.
    Write(root / "ini" / "padded", "\x89[s]\r\nk=M\xFCller\0\0\r\n[a]\x1A\r\nk=\v1\f\r\n\x1A"s);
    // "[s]\r\nk=v\r\n[a]\r\nk=1" in UTF-16, little and big endian.
    const std::string utf16 = "[s]\r\nk=v\r\n[a]\r\nk=1";
    std::string little = "\xFF\xFE";
    std::string big = "\xFE\xFF";
    for (const char c : utf16) {
        little += {c, '\0'};
        big += {'\0', c};
    }
    // The selector goes ahead of the byte order mark, so the mark opens the text once the selector
    // is stripped.
    Write(root / "ini" / "utf16le", "\x81" + little);
    Write(root / "ini" / "utf16be", "\x09" + big);

    auto pattern = [](int x, int y) {
        return CurPixel{std::uint32_t(x * 0x010203 + y), (x ^ y) % 5 == 0};
    };
    const auto cur8 = MakeCur(32, 32, 8, 11, 1, pattern);
    const auto cur24 = MakeCur(32, 32, 24, 15, 14, pattern);
    Write(root / "cursor" / "cur8", cur8);
    Write(root / "cursor" / "cur24", cur24);
    AniSpec plain;
    plain.frames = {cur24, cur24, cur8};
    Write(root / "cursor" / "ani", MakeAni(plain));
    AniSpec tables = plain;
    tables.steps = 4;
    // One index per step, each below the frame count of three, as CheckCursor demands.
    tables.seq = std::vector<std::uint32_t>{2, 1, 0, 1};
    tables.rates = std::vector<std::uint32_t>{5, 10, 5, 20};
    tables.infoList = true;
    Write(root / "cursor" / "ani-tables", MakeAni(tables));
    return 0;
}
