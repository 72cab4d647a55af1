// What quessa1.scr carries, read back from the built executable as Windows
// reads it: the version resource, the icon and every picture, decoded.

#include "resource_ids.h"
#include "runtime/Picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lives at namespace scope, so one object spans all the tests instead of being made anew for each.
const forms::ComApartment com;

// Looks beside the running test executable, not in the current directory, so the tests can be
// started from anywhere. From "D:\out\tests.exe" it makes "D:\out\quessa1.scr".
std::wstring programPath() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + L"quessa1.scr";
}

using UniqueModule = forms::UniqueHandle<HMODULE, &::FreeLibrary>;

// GoogleTest builds a new fixture for each test, so each one opens the module itself and releases
// it at its end.
class EmbeddedResources : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. That matters because FindResourceW
    // takes a null module to mean the running executable and would search the wrong file.
    void SetUp() override { ASSERT_TRUE(program) << "cannot open quessa1.scr as data"; }

    // Returns a copy of the resource's bytes, or an empty vector when the module has no such id
    // and type.
    std::vector<unsigned char> resource(int id, LPCWSTR type) const {
        const HRSRC found = ::FindResourceW(program.get(), MAKEINTRESOURCEW(id), type);
        if (!found) return {};
        // The locked memory belongs to the module and is not freed separately; copying it out
        // leaves the caller independent of the module's lifetime.
        const auto* data = static_cast<const unsigned char*>(::LockResource(::LoadResource(program.get(), found)));
        return {data, data + ::SizeofResource(program.get(), found)};
    }

    // Opened as data only: no code of the saver runs and its imports are not resolved.
    UniqueModule program{::LoadLibraryExW(programPath().c_str(), nullptr,
                                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)};
};

TEST_F(EmbeddedResources, EveryPictureDecodesToItsSize) {
    const struct {
        int width, height;
    } sizes[13] = {{303, 450}, {304, 450}, {300, 450}, {340, 450}, {324, 450}, {331, 450}, {299, 450},
                   {311, 450}, {307, 458}, {318, 450}, {315, 450}, {322, 450}, {297, 450}};
    for (int index = 0; index < 13; ++index) {
        // Relies on the thirteen picture ids being consecutive, in the order of the size table.
        const std::vector<unsigned char> bytes = resource(IDR_SAVER_PICTURE_0 + index, RT_RCDATA);
        // Stops before an empty buffer reaches the decoder, and names the picture that is absent.
        ASSERT_FALSE(bytes.empty()) << "picture " << index;
        const forms::Picture picture = forms::Picture::fromJpeg(bytes.data(), bytes.size());
        EXPECT_EQ(picture.widthPixels(), sizes[index].width) << "picture " << index;
        EXPECT_EQ(picture.heightPixels(), sizes[index].height) << "picture " << index;
    }
    const std::vector<unsigned char> tile = resource(IDR_TILE, RT_RCDATA);
    // The exact byte count ties the test to one particular tile file, so replacing the tile means
    // changing this number too.
    ASSERT_EQ(tile.size(), 4301u);
    const forms::Picture decoded = forms::Picture::fromJpeg(tile.data(), tile.size());
    EXPECT_EQ(decoded.widthPixels(), 53);
    EXPECT_EQ(decoded.heightPixels(), 80);
}

TEST_F(EmbeddedResources, ProgramIconIsTheFirstIconWithSixImages) {
    const std::vector<unsigned char> group = resource(IDI_PROGRAM, RT_GROUP_ICON);
    // The group header takes six bytes, and the count is its last two, low byte first: 06 00 gives
    // 6 | 0 << 8 = 6.
    ASSERT_GE(group.size(), 6u);
    const int count = group[4] | group[5] << 8;  // GRPICONDIR.idCount
    EXPECT_EQ(count, 6);
}

std::wstring versionString(const std::vector<unsigned char>& block, const std::wstring& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\040904b0\\" + name;
    if (!::VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return L"<none>";
    return static_cast<const wchar_t*>(value);
}

TEST_F(EmbeddedResources, VersionResourceNamesTheProduct) {
    const std::wstring path = programPath();
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The returned pointer leads into the block and is not freed; the block must stay alive and
    // unchanged while it is used.
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);           // .0.0
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    const struct {
        const wchar_t* name;
        const wchar_t* expected;
    } strings[] = {
        {L"ProductName", L"Quessara Screen Saver"}, {L"FileVersion", L"1.00"},
        {L"ProductVersion", L"1.00"},               {L"InternalName", L"quessa1"},
        {L"OriginalFilename", L"quessa1.scr"},
    };
    for (const auto& s : strings) EXPECT_EQ(versionString(block, s.name), s.expected) << s.name;
}

}  // namespace
