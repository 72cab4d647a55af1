// The built quessa1.scr is a 32-bit GUI program that needs no DLL beyond the
// system's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

class PortableExecutable {
public:
    explicit PortableExecutable(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
    }
    // 0x40 bytes is the length of the DOS header, whose last field header() reads at 0x3C. A file
    // that cannot be opened leaves no bytes and so counts as empty too.
    bool empty() const { return bytes_.size() < 0x40; }

    // Little-endian, built byte by byte, so the offset needs no alignment; bytes past the end read
    // as 0.
    std::uint32_t u16(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    std::size_t header() const { return u32(0x3C); }
    std::uint32_t machine() const { return u16(header() + 4); }
    // Skips the 4-byte signature and the 20-byte file header.
    std::size_t optionalHeader() const { return header() + 24; }
    std::uint32_t optionalMagic() const { return u16(optionalHeader()); }
    std::uint32_t subsystem() const { return u16(optionalHeader() + 68); }

    // Names of the DLLs in the import directory.
    std::set<std::string> importedDlls() const {
        std::set<std::string> names;
        const std::uint32_t importTable = u32(optionalHeader() + 96 + 8);  // data directory 1
        // Import descriptors take 20 bytes each, with the address of the DLL's name at 12; a
        // descriptor without a name ends the table.
        for (std::size_t entry = offsetOf(importTable); u32(entry + 12) != 0; entry += 20) {
            std::string name(reinterpret_cast<const char*>(&bytes_[offsetOf(u32(entry + 12))]));
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            names.insert(name);
        }
        return names;
    }

private:
    std::uint32_t byte(std::size_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }
    // File offset of a relative virtual address, through the section table.
    std::size_t offsetOf(std::uint32_t rva) const {
        // The section table follows the optional header, whose size stands at header() + 20. Each
        // 40-byte entry has its virtual address at 12, its raw size at 16 and its file offset at
        // 20. For a section at address 0x2000 and file offset 0x600, address 0x2010 gives 0x610.
        const std::size_t sections = optionalHeader() + u16(header() + 20);
        for (std::uint32_t i = 0; i < u16(header() + 6); ++i) {
            const std::size_t section = sections + i * 40;
            const std::uint32_t start = u32(section + 12);
            if (rva >= start && rva < start + u32(section + 16)) return rva - start + u32(section + 20);
        }
        return 0;
    }
    std::vector<unsigned char> bytes_;
};

TEST(QuessaExecutable, IsA32BitGuiProgramImportingOnlySystemDlls) {
    const PortableExecutable scr(QUESSA_SCR_PATH);
    ASSERT_FALSE(scr.empty()) << QUESSA_SCR_PATH;
    EXPECT_EQ(scr.machine(), 0x14Cu) << "i386";
    EXPECT_EQ(scr.optionalMagic(), 0x10Bu) << "PE32";
    EXPECT_EQ(scr.subsystem(), 2u) << "Windows GUI";

    const std::set<std::string> system = {"kernel32.dll", "user32.dll", "gdi32.dll",   "advapi32.dll",
                                          "shell32.dll",  "ole32.dll",  "msvcrt.dll"};
    const std::set<std::string> imported = scr.importedDlls();
    // Without this an import list read as empty would pass the loop below unnoticed.
    EXPECT_TRUE(imported.count("kernel32.dll"));
    for (const std::string& dll : imported) EXPECT_TRUE(system.count(dll)) << dll << " is not a system DLL";
}

}  // namespace
