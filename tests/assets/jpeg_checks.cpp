/*
 * Judges the structure of an already parsed JPEG without touching its bytes. Each check keeps no
 * state and can be called alone; it returns at the first departure with a message saying what was
 * found, so a test can assert on the result directly. Most of them compare recorded fields with
 * fixed expectations. The progressive check instead replays the scans in file order and tracks how
 * precisely each coefficient is known by then.
 */
#include "jpeg_checks.h"

#include <algorithm>
#include <array>
#include <map>

namespace asset_tests {

testing::AssertionResult has_full_resolution_ycbcr_frame(const JpegStructure& structure, std::uint8_t sof_marker,
                                                         int width, int height) {
    // Must come first, since the code below takes the front frame without a further test.
    if (structure.frames.size() != 1) {
        return testing::AssertionFailure() << structure.frames.size() << " frames instead of one";
    }
    const Frame& frame = structure.frames.front();
    if (frame.marker != sof_marker) {
        // The braces turn the byte into an int; streamed as it is, it would print as a character.
        return testing::AssertionFailure() << "frame marker 0x" << std::hex << int{frame.marker} << " instead of 0x"
                                           << int{sof_marker};
    }
    if (frame.precision != 8) {
        return testing::AssertionFailure() << frame.precision << "-bit samples";
    }
    if (frame.width != width || frame.height != height) {
        return testing::AssertionFailure() << frame.width << " x " << frame.height << " instead of " << width << " x "
                                           << height;
    }
    if (frame.components.size() != 3) {
        return testing::AssertionFailure() << frame.components.size() << " components";
    }
    for (std::size_t index = 0; index < 3; ++index) {
        const FrameComponent& component = frame.components[index];
        // The position counts as well as the content: the component with id 1 must come first and
        // use table 0, and ids 2 and 3 must follow in that order.
        const int expected_table = index == 0 ? 0 : 1;
        if (component.id != static_cast<int>(index) + 1 || component.horizontal_sampling != 1 ||
            component.vertical_sampling != 1 || component.quantisation_table != expected_table) {
            return testing::AssertionFailure() << "component " << index << " has id " << component.id << ", sampling "
                                               << component.horizontal_sampling << "x" << component.vertical_sampling
                                               << ", table " << component.quantisation_table;
        }
    }
    return testing::AssertionSuccess();
}

// Collects every definition, including repeated ones: a file that defines table 0 twice and table
// 1 once gives 0, 0, 1 and fails. Sorting makes the order in the file irrelevant.
testing::AssertionResult defines_two_quantisation_tables(const JpegStructure& structure) {
    std::vector<int> ids;
    for (const QuantisationTable& table : structure.quantisation_tables) {
        if (table.precision != 0) {
            return testing::AssertionFailure() << "table " << table.id << " has 16-bit entries";
        }
        ids.push_back(table.id);
    }
    std::sort(ids.begin(), ids.end());
    if (ids != std::vector<int>{0, 1}) {
        return testing::AssertionFailure() << "defines " << ids.size() << " tables: " << testing::PrintToString(ids);
    }
    return testing::AssertionSuccess();
}

// Keeps, for each component, the lowest bit sent so far of each of its 64 coefficients. A
// coefficient might go from -1 (unsent) to 1 in a first scan with high 0 and low 1, then to 0 in a
// refinement with high 1 and low 0. The script is complete when all of them end at 0.
testing::AssertionResult is_complete_progressive_script(const JpegStructure& structure) {
    constexpr int unsent = -1;
    std::map<int, std::array<int, 64>> precision;  // per component: approximation reached per coefficient
    // With no frame recorded, at(0) throws std::out_of_range instead of giving a failed result.
    for (const FrameComponent& component : structure.frames.at(0).components) {
        precision[component.id].fill(unsent);
    }
    if (structure.scans.empty() || structure.scans.front().spectral_start != 0 || structure.scans.front().spectral_end != 0) {
        return testing::AssertionFailure() << "the first scan is not a DC scan";
    }
    for (std::size_t number = 0; number < structure.scans.size(); ++number) {
        const Scan& scan = structure.scans[number];
        const bool dc = scan.spectral_start == 0;
        // In a progressive file coefficient 0 travels in scans of its own, so a range such as
        // 0..63, normal for a sequential file, is refused here.
        if ((dc && scan.spectral_end != 0) || (!dc && (scan.spectral_end < scan.spectral_start || scan.spectral_end > 63))) {
            return testing::AssertionFailure() << "scan " << number << " has spectral range " << scan.spectral_start << ".."
                                               << scan.spectral_end;
        }
        // Only DC scans may interleave components.
        if (!dc && scan.component_ids.size() != 1) {
            return testing::AssertionFailure() << "AC scan " << number << " interleaves " << scan.component_ids.size()
                                               << " components";
        }
        for (const int id : scan.component_ids) {
            const auto found = precision.find(id);
            if (found == precision.end()) {
                return testing::AssertionFailure() << "scan " << number << " names unknown component " << id;
            }
            for (int coefficient = scan.spectral_start; coefficient <= scan.spectral_end; ++coefficient) {
                int& reached = found->second[static_cast<std::size_t>(coefficient)];
                // High 0 marks a first sending, for which the coefficient must still be unsent;
                // any other value must equal the level at which the previous scan left it. This
                // catches repeated, skipped and misordered scans alike.
                const int expected = scan.approximation_high == 0 ? unsent : scan.approximation_high;
                if (reached != expected) {
                    return testing::AssertionFailure() << "scan " << number << " sends coefficient " << coefficient
                                                       << " of component " << id << " out of order";
                }
                reached = scan.approximation_low;
            }
        }
    }
    // Catches what the replay cannot: coefficients that no scan sent, still at -1, and those left
    // above 0 because the last refinement is absent.
    for (const auto& [id, reached] : precision) {
        for (std::size_t coefficient = 0; coefficient < reached.size(); ++coefficient) {
            if (reached[coefficient] != 0) {
                return testing::AssertionFailure() << "coefficient " << coefficient << " of component " << id
                                                   << (reached[coefficient] == unsent ? " is never sent" : " is never refined to full precision");
            }
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult starts_with_jfif(const JpegStructure& structure) {
    // Both conditions are needed: an APP0 segment can hold something other than JFIF, and a JFIF
    // header can come from a later APP0. Index 0 is SOI, so index 1 is the first marker after it.
    if (structure.markers.size() < 2 || structure.markers[1] != marker_app0 || !structure.jfif) {
        return testing::AssertionFailure() << "no JFIF APP0 segment right after SOI";
    }
    return testing::AssertionSuccess();
}

}  // namespace asset_tests
