#include "platform/text/SystemFonts.h"

#include "platform/base/Utf.h"
#include "platform/files/FileBytes.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// clang-format off
#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>
// clang-format on
#include <ft2build.h>
#include FT_FREETYPE_H

// Windows has no fontconfig: the faces are those of the system's font folder and of the
// fonts the user installed (the registry's font list names them by path). Each file is read
// once, at the first character the embedded faces lack, for its character set, and then let
// go; only a face that is used is kept.

namespace ui {

namespace {

// Far above any face we use; a larger file is not one of them (as for the embedded ones).
constexpr std::size_t kMaxFontBytes = 64u << 20;
// More files than a system has fonts; past it the rest are not looked at.
constexpr std::size_t kMaxFiles = 4096;

struct Style {
    GenericFamily family;
    bool bold;
    bool italic;
    friend auto operator<=>(const Style&, const Style&) = default;
};

// One face of a file: what ranks it, and the characters it has as ranges [first, last].
struct Face {
    std::string file;
    int index = 0;
    GenericFamily family = GenericFamily::Sans;
    bool bold = false;
    bool italic = false;
    std::vector<std::pair<char32_t, char32_t>> chars;

    bool Has(char32_t cp) const {
        auto it = std::upper_bound(chars.begin(), chars.end(), cp,
                                   [](char32_t c, const auto& range) { return c < range.first; });
        return it != chars.begin() && cp <= std::prev(it)->second;
    }
};

std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s) {
        c = wchar_t(std::towlower(c));
    }
    return s;
}

std::string Utf8(const std::wstring& s) {
    return ToUtf8(std::u16string(s.begin(), s.end()));
}

bool IsFontFile(const std::wstring& name) {
    const std::wstring lower = Lower(name);
    for (const wchar_t* ext : {L".ttf", L".otf", L".ttc", L".otc"}) {
        const std::wstring e = ext;
        if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0) {
            return true;
        }
    }
    return false;
}

// The generic family a face's name places it in, the way the system's own faces are named.
GenericFamily FamilyOf(const char* name) {
    std::string n = name ? name : "";
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const auto has = [&](const char* part) { return n.find(part) != std::string::npos; };
    if (has("mono") || has("courier") || has("consol") || has("typewriter")) {
        return GenericFamily::Mono;
    }
    if ((has("serif") && !has("sans")) || has("times") || has("georgia") || has("mincho") ||
        has("song")) {
        return GenericFamily::Serif;
    }
    return GenericFamily::Sans;
}

std::wstring FontsFolder() {
    PWSTR path = nullptr;
    std::wstring folder;
    if (::SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &path) == S_OK) {
        folder = path;
    }
    ::CoTaskMemFree(path);
    return folder;
}

// The font files: those in the system's folder, then those the registry's lists name by a
// full path (a user's own fonts lie outside that folder).
std::vector<std::wstring> FontFiles() {
    std::vector<std::wstring> files;
    std::set<std::wstring> seen;
    const auto add = [&](const std::wstring& path) {
        if (files.size() < kMaxFiles && IsFontFile(path) && seen.insert(Lower(path)).second) {
            files.push_back(path);
        }
    };
    const std::wstring folder = FontsFolder();
    if (!folder.empty()) {
        WIN32_FIND_DATAW data{};
        HANDLE find = ::FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, 0);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if ((data.dwFileAttributes &
                     (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
                    add(folder + L"\\" + data.cFileName);
                }
            } while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
    }
    const wchar_t* key = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        HKEY fonts = nullptr;
        if (::RegOpenKeyExW(root, key, 0, KEY_READ, &fonts) != ERROR_SUCCESS) {
            continue;
        }
        for (DWORD i = 0; files.size() < kMaxFiles; ++i) {
            wchar_t name[512];
            wchar_t value[MAX_PATH];
            DWORD nameLength = DWORD(std::size(name));
            DWORD valueBytes = sizeof(value) - sizeof(wchar_t);
            DWORD type = 0;
            const LONG status = ::RegEnumValueW(fonts, i, name, &nameLength, nullptr, &type,
                                                reinterpret_cast<BYTE*>(value), &valueBytes);
            if (status == ERROR_NO_MORE_ITEMS) {
                break;
            }
            if (status != ERROR_SUCCESS || type != REG_SZ) {
                continue;
            }
            value[valueBytes / sizeof(wchar_t)] = L'\0';
            const std::wstring path = value;
            // A bare file name lies in the folder listed above.
            if (path.size() > 2 && (path[1] == L':' || path.starts_with(L"\\\\"))) {
                add(path);
            }
        }
        ::RegCloseKey(fonts);
    }
    return files;
}

// The outline faces of one file with their character sets; none when it cannot be read.
std::vector<Face> FacesOf(FT_Library library, const std::wstring& path) {
    std::vector<Face> faces;
    const std::string file = Utf8(path);
    const FileBytes read = ReadFileBytes(file, kMaxFontBytes, Links::NotFollowed);
    if (read.status != ReadStatus::Ok) {
        return faces;
    }
    FT_Long count = 1;
    for (FT_Long index = 0; index < count && index < 0x10000; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, read.data.data(), FT_Long(read.data.size()), index,
                               &face) != 0) {
            break;
        }
        count = face->num_faces;
        if (FT_IS_SCALABLE(face) && FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
            Face f{file,
                   int(index),
                   FamilyOf(face->family_name),
                   (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                   (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0,
                   {}};
            FT_UInt glyph = 0;
            for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0;
                 c = FT_Get_Next_Char(face, c, &glyph)) {
                if (!f.chars.empty() && f.chars.back().second + 1 == c) {
                    f.chars.back().second = char32_t(c);
                } else {
                    f.chars.emplace_back(char32_t(c), char32_t(c));
                }
            }
            faces.push_back(std::move(f));
        }
        FT_Done_Face(face);
    }
    return faces;
}

class Catalogue {
public:
    static Catalogue& Get() {
        static Catalogue catalogue;
        return catalogue;
    }

    std::optional<SystemFace> Find(char32_t cp, const Style& style) {
        const auto key = std::pair{style, cp};
        if (auto it = found_.find(key); it != found_.end()) {
            return it->second;
        }
        if (found_.size() >= kMaxRemembered) {
            found_.clear();
        }
        std::optional<SystemFace> face = Search(cp, style);
        // A face whose file cannot be read again is no answer.
        if (face && Bytes(*face).empty()) {
            face.reset();
        }
        return found_.emplace(key, face).first->second;
    }

    std::span<const std::uint8_t> Bytes(const SystemFace& face) {
        auto it = bytes_.find(face.file);
        if (it == bytes_.end()) {
            FileBytes read = ReadFileBytes(face.file, kMaxFontBytes, Links::NotFollowed);
            it =
                bytes_
                    .emplace(face.file, read.status == ReadStatus::Ok ? std::move(read.data)
                                                                      : std::vector<std::uint8_t>{})
                    .first;
        }
        return it->second;
    }

private:
    // Enough for the characters of many names; past it the answers are searched again.
    static constexpr std::size_t kMaxRemembered = 4096;

    Catalogue() = default;

    // Every face, read at the first search.
    const std::vector<Face>& Faces() {
        if (!faces_) {
            faces_.emplace();
            FT_Library library = nullptr;
            if (FT_Init_FreeType(&library) == 0) {
                for (const std::wstring& path : FontFiles()) {
                    std::vector<Face> more = FacesOf(library, path);
                    std::move(more.begin(), more.end(), std::back_inserter(*faces_));
                }
                FT_Done_FreeType(library);
            }
        }
        return *faces_;
    }

    // The face of the asked family first, then of the asked weight, then of the asked slant;
    // among equals the file's name decides, so a machine always answers the same.
    std::optional<SystemFace> Search(char32_t cp, const Style& style) {
        const Face* best = nullptr;
        const auto rank = [&](const Face& f) {
            return std::tuple{f.family != style.family, f.bold != style.bold,
                              f.italic != style.italic, f.file, f.index};
        };
        for (const Face& f : Faces()) {
            if (f.Has(cp) && (!best || rank(f) < rank(*best))) {
                best = &f;
            }
        }
        if (!best) {
            return std::nullopt;
        }
        return SystemFace{best->file, best->index, style.bold && !best->bold,
                          style.italic && !best->italic};
    }

    std::optional<std::vector<Face>> faces_;
    std::map<std::pair<Style, char32_t>, std::optional<SystemFace>> found_;
    std::map<std::string, std::vector<std::uint8_t>> bytes_;
};

} // namespace

std::optional<SystemFace> SystemFaceFor(char32_t cp, GenericFamily family, bool bold, bool italic) {
    return Catalogue::Get().Find(cp, {family, bold, italic});
}

std::span<const std::uint8_t> SystemFaceBytes(const SystemFace& face) {
    return Catalogue::Get().Bytes(face);
}

} // namespace ui
