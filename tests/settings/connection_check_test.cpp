// The connection check against the real registry of the test prefix, which
// the fixture leaves without the dial-up service's key before and after each
// test.

#include "runtime/Win32Handles.h"
#include "settings/modInternetConnection.h"

#include <gtest/gtest.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using forms::Int16;
using forms::Int32;
using modInternetConnection::IsInternetConnected;
using modInternetConnection::LastRegResult;

constexpr wchar_t keyPath[] = L"System\\CurrentControlSet\\Services\\RemoteAccess";
constexpr wchar_t valueName[] = L"Remote Connection";

struct Value {
    DWORD type;
    std::vector<BYTE> bytes;
};

// Registry strings are stored with their terminator, hence the one extra character, which c_str
// guarantees is there. With two-byte characters, "1" becomes 4 bytes and "1234" becomes 10.
std::vector<BYTE> wideText(const std::wstring& text) {
    const auto* first = reinterpret_cast<const BYTE*>(text.c_str());
    return {first, first + (text.size() + 1) * sizeof(wchar_t)};
}

// The result is ignored because the key is often absent already, which is the state wanted.
void removeKey() { ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, keyPath); }

// The key, and the value when one is given.
void createKey(const std::optional<Value>& value) {
    // ASSERT macros return from the function they stand in, so this helper must return void, and
    // its callers wrap it to stop as well. An existing key is opened rather than refused, so a
    // second call replaces the value.
    HKEY created = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created, nullptr),
              ERROR_SUCCESS);
    const forms::UniqueRegistryKey key(created);
    if (!value) return;
    ASSERT_EQ(::RegSetValueExW(key.get(), valueName, 0, value->type, value->bytes.data(),
                               static_cast<DWORD>(value->bytes.size())),
              ERROR_SUCCESS);
}

// The system's list of open handles (SystemHandleInformation): a key that
// the check left open would show here. GetProcessHandleCount cannot serve:
// Wine answers it with 0.
struct HandleEntry {
    // openHandles lays this struct over the raw bytes the system returns, so the order and width
    // of the fields must stay as they are, even for those not read here.
    ULONG processId;
    UCHAR objectType;
    UCHAR flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
};

int openHandles() {
    constexpr auto systemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
    constexpr NTSTATUS lengthMismatch = static_cast<NTSTATUS>(0xC0000004);
    std::vector<std::byte> buffer(1 << 16);
    NTSTATUS status;
    // The size needed is not known beforehand and can grow between calls, so the buffer doubles
    // from 65,536 bytes until the list fits. Any other status, success or failure, ends the loop.
    while ((status = ::NtQuerySystemInformation(systemHandleInformation, buffer.data(),
                                                static_cast<ULONG>(buffer.size()), nullptr)) == lengthMismatch)
        buffer.resize(buffer.size() * 2);
    EXPECT_EQ(status, 0) << "the handle list cannot be read";

    ULONG count = 0;
    std::memcpy(&count, buffer.data(), sizeof(count));
    // The count is a ULONG, but the entries start at the next pointer-aligned offset: byte 8 in a
    // 64-bit process, not byte 4.
    const auto* entries = reinterpret_cast<const HandleEntry*>(buffer.data() + sizeof(ULONG_PTR));
    // The list covers the whole system, so only entries of this process are counted; others would
    // change the number at random.
    return static_cast<int>(std::count_if(entries, entries + count, [](const HandleEntry& entry) {
        return entry.processId == ::GetCurrentProcessId();
    }));
}

class ConnectionCheck : public ::testing::Test {
protected:
    // The registry outlives a test, so a key left by an earlier case or an aborted run would spoil
    // the cases that expect none.
    void SetUp() override { removeKey(); }
    void TearDown() override { removeKey(); }
};

struct RegistryCase {
    std::string name;
    // GoogleTest finds this by argument-dependent lookup and shows the case name in its messages
    // instead of the object's raw bytes.
    friend void PrintTo(const RegistryCase& c, std::ostream* out) { *out << c.name; }
    bool keyPresent;
    std::optional<Value> value;
    std::int16_t answer;
    LONG lastRegResult;
};

class RegistryStates : public ConnectionCheck, public ::testing::WithParamInterface<RegistryCase> {};

TEST_P(RegistryStates, AnswerFollowsTheBytesReadAndTheKeyIsClosed) {
    const RegistryCase& c = GetParam();
    if (c.keyPresent) {
        ASSERT_NO_FATAL_FAILURE(createKey(c.value));
    }
    LastRegResult = -7;  // neither an open's nor a read's result

    const int handlesBefore = openHandles();
    EXPECT_EQ(IsInternetConnected(), Int16(c.answer));
    EXPECT_EQ(openHandles(), handlesBefore);
    EXPECT_EQ(LastRegResult, Int32::narrow(c.lastRegResult));
}

// Up to four bytes are accepted, and one nonzero byte anywhere among them gives -1, so {0, 0, 1}
// counts as connected. Longer data gives 0 with ERROR_MORE_DATA even when all its bytes are set.
// The string "1234" falls in that group: with its terminator it is five 8-bit characters. A
// missing key and a missing value report the same code.
const RegistryCase registryCases[] = {
    {"KeyMissing", false, std::nullopt, 0, ERROR_FILE_NOT_FOUND},
    {"ValueMissing", true, std::nullopt, 0, ERROR_FILE_NOT_FOUND},
    {"NumberZero", true, Value{REG_DWORD, {0, 0, 0, 0}}, 0, ERROR_SUCCESS},
    {"NumberOne", true, Value{REG_DWORD, {1, 0, 0, 0}}, -1, ERROR_SUCCESS},
    {"OnlyTheHighestByteSet", true, Value{REG_DWORD, {0, 0, 0, 0x01}}, -1, ERROR_SUCCESS},
    {"FourBytesAllSet", true, Value{REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF}}, -1, ERROR_SUCCESS},
    {"OneByteOne", true, Value{REG_BINARY, {1}}, -1, ERROR_SUCCESS},
    {"OneByteZero", true, Value{REG_BINARY, {0}}, 0, ERROR_SUCCESS},
    {"ThreeBytesLastSet", true, Value{REG_BINARY, {0, 0, 1}}, -1, ERROR_SUCCESS},
    {"ThreeBytesZero", true, Value{REG_BINARY, {0, 0, 0}}, 0, ERROR_SUCCESS},
    {"Empty", true, Value{REG_BINARY, {}}, 0, ERROR_SUCCESS},
    {"FiveBytesAllSet", true, Value{REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, 0, ERROR_MORE_DATA},
    {"EightByteNumber", true, Value{REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}}, 0, ERROR_MORE_DATA},
    // Strings are read in the 8-bit code page, terminator included.
    {"OneCharacterString", true, Value{REG_SZ, wideText(L"1")}, -1, ERROR_SUCCESS},
    {"EmptyString", true, Value{REG_SZ, wideText(L"")}, 0, ERROR_SUCCESS},
    {"FourCharacterString", true, Value{REG_SZ, wideText(L"1234")}, 0, ERROR_MORE_DATA},
};

// Test names may hold only letters, digits and underscores and must be unique, which binds the
// name column of the table.
INSTANTIATE_TEST_SUITE_P(Table, RegistryStates, ::testing::ValuesIn(registryCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(ConnectionCheck, EveryCallReadsTheRegistryAnew) {
    ASSERT_NO_FATAL_FAILURE(createKey(Value{REG_DWORD, {0, 0, 0, 0}}));
    EXPECT_EQ(IsInternetConnected(), Int16(forms::False));
    // The key still exists here, so this overwrites the zero; an answer remembered from the first
    // call would fail the next line.
    ASSERT_NO_FATAL_FAILURE(createKey(Value{REG_DWORD, {1, 0, 0, 0}}));
    EXPECT_EQ(IsInternetConnected(), Int16(forms::True));
    removeKey();
    EXPECT_EQ(IsInternetConnected(), Int16(forms::False));
}

}  // namespace
