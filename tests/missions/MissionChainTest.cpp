// The mission chain: save files, start-up, completion, refused files, the marker.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "MissionTestScene.h"
#include "foundation/Money.h"
#include "platform/core/Log.h"
#include "platform/serial/NrbfFormat.h"
#include "platform/serial/SaveFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

namespace {

using missionstest::MissionScene;
using System = missions::Mission_Generic_System;

// Reads from the scene's data folder, so a test checks what is on disk and not what the chain
// holds in memory. A record that does not load is reported through loaded() and error.
vc::SaveFolder::ReadResult read_save(MissionScene& t, const std::string& name) {
    return vc::SaveFolder(t.engine().data_dir()).read(name + ".dat", &System::serialized_data());
}

// An empty string from write means success. The ASSERT returns from this helper only, so after a
// failed write the calling test is marked failed but still runs on.
void write_cleared(const std::filesystem::path& dir, const std::string& name, bool cleared) {
    vc::NrbfRecord r;
    r.class_name = "serialized_data";
    r.add_bool("mission_clear_data", cleared);
    ASSERT_EQ(vc::SaveFolder(dir).write(name + ".dat", r), "");
}

TEST(MissionChain, first_run_creates_every_file_with_the_designer_flag_and_skips_nothing) {
    MissionScene t;
    for (const char* name : {"M1", "M2", "M3"}) {
        SCOPED_TRACE(name);
        const auto r = read_save(t, name);
        ASSERT_TRUE(r.loaded()) << r.error;
        // The fallback of true makes a record without the member fail, where a fallback of false
        // would let it pass unnoticed.
        EXPECT_FALSE(r.record.get_bool("mission_clear_data", true));
    }
    EXPECT_TRUE(t.shown(t.mission_objects[0]));
    EXPECT_FALSE(t.shown(t.mission_objects[1]));
    EXPECT_EQ(t.chain().current_mission(), 0);
}

TEST(MissionChain, missions_cleared_in_an_earlier_run_are_skipped_at_start_up) {
    MissionScene t;
    // Each call clears the mission that is current at that moment, so two calls clear M1 and M2.
    // The restart then has only the files to learn this from.
    t.chain().Mission_Complete();
    t.chain().Mission_Complete();
    t.restart();
    EXPECT_FALSE(t.shown(t.mission_objects[0]));
    EXPECT_FALSE(t.shown(t.mission_objects[1]));
    EXPECT_TRUE(t.shown(t.mission_objects[2]));
    EXPECT_TRUE(t.chain().missions[0].mission_cleared);
    EXPECT_TRUE(t.chain().missions[1].mission_cleared);
    EXPECT_FALSE(t.chain().missions[2].mission_cleared);
    EXPECT_EQ(t.chain().current_mission(), 2);
}

TEST(MissionChain, completion_goes_in_chain_order_paying_each_reward_once_with_its_message) {
    MissionScene t({"M1", "M2"}, {}, {500, 750});
    // Rewards are checked against the balance found here, so the test does not depend on the
    // starting amount: 500 after the first mission, 500 + 750 = 1250 after the second.
    const int before = Money::balance();
    t.chain().Mission_Complete();
    EXPECT_EQ(Money::balance(), before + 500);
    EXPECT_EQ(t.chain().getting_score, before + 500);
    // The reward and " $" are appended to the message as it stands, so a line break before the
    // amount has to be part of the message itself, as in the custom one below.
    EXPECT_EQ(t.chain().mission_pass_things_text->text, "Congratulations \n Mission Passed \n500 $");
    EXPECT_TRUE(t.shown(t.ui.passed_panel));
    EXPECT_FALSE(t.shown(t.mission_objects[0]));
    EXPECT_TRUE(t.shown(t.mission_objects[1]));
    EXPECT_TRUE(read_save(t, "M1").record.get_bool("mission_clear_data"));
    // Completing M1 must leave the file of M2 untouched.
    EXPECT_FALSE(read_save(t, "M2").record.get_bool("mission_clear_data", true));

    t.ui.passed_continue->click();
    EXPECT_FALSE(t.shown(t.ui.passed_panel));
    t.chain().mission_passed_message = "Nice work\n";
    t.chain().Mission_Complete();
    EXPECT_EQ(Money::balance(), before + 1250);
    EXPECT_EQ(t.chain().mission_pass_things_text->text, "Nice work\n750 $");
    EXPECT_TRUE(read_save(t, "M2").record.get_bool("mission_clear_data"));

    // Everything cleared: nothing more happens.
    t.ui.passed_continue->click();
    // The panel was closed just before this call, so finding it still hidden shows that the extra
    // completion neither pays nor opens it again.
    t.chain().Mission_Complete();
    EXPECT_EQ(Money::balance(), before + 1250);
    EXPECT_FALSE(t.shown(t.ui.passed_panel));
}

TEST(MissionChain, completion_clears_the_destination_and_hides_the_marker) {
    MissionScene t;
    vc::GameObject& spot = t.scene().create_object("Spot");
    t.chain().set_destination(&spot);
    EXPECT_TRUE(t.shown(t.ui.marker));
    t.chain().Mission_Complete();
    EXPECT_EQ(t.chain().destiny_point_selected.get(), nullptr);
    EXPECT_FALSE(t.shown(t.ui.marker));
}

// A file that is there but not a mission record is set aside, logged and written anew.
TEST(MissionChain, a_refused_save_file_is_set_aside_logged_and_written_anew_without_being_applied) {
    // The flag is true in this record, as in the foreign one. Had a refused file been applied all
    // the same, mission 0 would come up cleared and the checks below would catch it.
    std::vector<std::uint8_t> good;
    {
        vc::NrbfRecord r;
        r.class_name = "serialized_data";
        r.add_bool("mission_clear_data", true);
        ASSERT_EQ(vc::NrbfFormat::encode(r, good), "");
    }
    vc::NrbfRecord foreign;
    foreign.class_name = "gun_data";
    foreign.add_bool("mission_clear_data", true);
    std::vector<std::uint8_t> foreign_bytes;
    ASSERT_EQ(vc::NrbfFormat::encode(foreign, foreign_bytes), "");
    vc::NrbfRecord wrong_type;
    wrong_type.class_name = "serialized_data";
    wrong_type.add_int32("mission_clear_data", 1);
    std::vector<std::uint8_t> wrong_bytes;
    ASSERT_EQ(vc::NrbfFormat::encode(wrong_type, wrong_bytes), "");
    std::vector<std::uint8_t> flipped = good;
    // XOR with a nonzero value changes the byte whatever it held, so this copy is sure to differ
    // from the good one.
    flipped[3] ^= 0x5a;

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Each entry is a file that exists but must not load. The empty one matters because it must be
    // treated as a refused file, not as a missing one.
    const Case cases[] = {
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
        {"damaged header", flipped},
        {"another class", foreign_bytes},
        {"member of another type", wrong_bytes},
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so the refused copy is expected under the same first name
        // every time.
        MissionScene t;
        const std::filesystem::path dir = t.engine().data_dir();
        // The scene's first start has already written a good M1.dat. It is overwritten here and
        // read again only at the restart.
        ASSERT_EQ(vc::SaveFolder(dir).write_bytes("M1.dat", c.bytes), "");
        write_cleared(dir, "M2.dat.refused", false);  // an earlier copy already set aside
        // Must come before the restart, since the message is logged while the chain starts up.
        t.engine().log().start_capture();
        t.restart();
        // Played from the designer state; the bytes are kept under a free name.
        EXPECT_FALSE(t.chain().missions[0].mission_cleared);
        EXPECT_TRUE(t.shown(t.mission_objects[0]));
        const auto fresh = read_save(t, "M1");
        ASSERT_TRUE(fresh.loaded()) << fresh.error;
        EXPECT_FALSE(fresh.record.get_bool("mission_clear_data", true));
        // Compared byte for byte, so the copy set aside has to be the original content and not a
        // re-encoded record. For the empty case both sides are empty strings.
        EXPECT_EQ(vctest::read_file(dir / "M1.dat.refused"), std::string(c.bytes.begin(), c.bytes.end()));
        bool logged = false;
        for (const auto& line : t.engine().log().captured())
            logged = logged || line.find("set aside as M1.dat.refused") != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

TEST(MissionChain, a_second_refused_file_takes_the_next_free_name) {
    MissionScene t;
    const std::filesystem::path dir = t.engine().data_dir();
    // The first restart moves the bad file aside and writes a fresh M1.dat; the second round
    // spoils that one while M1.dat.refused is already taken, which forces the -2 suffix.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(vc::SaveFolder(dir).write_bytes("M1.dat", std::vector<std::uint8_t>{1, 2, 3}), "");
        t.restart();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "M1.dat.refused"));
    EXPECT_TRUE(std::filesystem::exists(dir / "M1.dat.refused-2"));
    EXPECT_TRUE(read_save(t, "M1").loaded());
}

TEST(MissionChain, names_that_leave_the_data_folder_get_no_file) {
    const std::filesystem::path outside = std::filesystem::temp_directory_path() / "vc_mission_escape.dat";
    // Removes a leftover from an earlier run, which would fail the checks below though this run
    // wrote nothing.
    std::filesystem::remove(outside);
    MissionScene t({"../vc_mission_escape", "sub/M2", "M3"});
    EXPECT_FALSE(std::filesystem::exists(outside));
    // "sub/M2" would stay below the data folder, yet it is turned down too: a name with a folder
    // in it gets no file, and the folder is not created. M3, a plain name, still gets its own.
    EXPECT_FALSE(std::filesystem::exists(t.engine().data_dir() / "sub"));
    EXPECT_TRUE(read_save(t, "M3").loaded());
    // The missions still play, in memory.
    t.chain().Mission_Complete();
    EXPECT_TRUE(t.chain().missions[0].mission_cleared);
    EXPECT_FALSE(std::filesystem::exists(outside));
}

// ---- The marker ----

struct MarkerCase {
    // The projected x and y are in pixels with y growing upwards, and a negative z means the point
    // is behind the camera.
    const char* what;
    vc::Vec3 projected;
    vc::Vec2 expected;
};

TEST(MissionMarker, on_screen_points_stay_and_the_rest_go_to_the_ninety_percent_frame) {
    // The margin is 5 percent on each side: 0.05 * 1280 = 64 and 0.05 * 720 = 36. Points outside
    // are pulled along the line from the screen's centre until they meet this frame. A point
    // exactly on the screen's edge already counts as outside.
    const vc::Vec2 screen{1280.0f, 720.0f};
    // The frame: x in 64..1216, y in 36..684.
    const MarkerCase cases[] = {
        {"on screen", {300.0f, 200.0f, 10.0f}, {300.0f, 200.0f}},
        {"far right", {5000.0f, 360.0f, 10.0f}, {1216.0f, 360.0f}},
        {"far above", {640.0f, 4000.0f, 10.0f}, {640.0f, 684.0f}},
        {"straight behind", {640.0f, 360.0f, -10.0f}, {64.0f, 36.0f}},
        // Behind the camera the point is mirrored before it is centred, so it goes to the left
        // edge, not straight across from where it projected.
        {"behind, to the right", {900.0f, 360.0f, -10.0f}, {64.0f, 90.7f}},
        {"left edge (x = 0)", {0.0f, 360.0f, 10.0f}, {64.0f, 360.0f}},
        {"right edge (x = width)", {1280.0f, 360.0f, 10.0f}, {1216.0f, 360.0f}},
    };
    // Worked through for "behind, to the right": (900, 360) is negated to (-900, -360), and taking
    // off the centre (640, 360) gives (-1540, -720). Scaled until x reaches the half width of the
    // frame, -576, y becomes -576 * 720 / 1540 = -269.3. Adding the centre back gives (64, 90.7),
    // hence the half-pixel tolerance.
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.what);
        const vc::Vec2 p = System::marker_position(c.projected, screen);
        EXPECT_NEAR(p.x, c.expected.x, 0.5f);
        EXPECT_NEAR(p.y, c.expected.y, 0.5f);
    }
}

TEST(MissionMarker, straight_behind_lands_on_the_bottom_edge_of_the_frame) {
    // The same point as in the table at half the depth: the expected height does not change, so
    // only the sign of the depth matters here.
    const vc::Vec2 p = System::marker_position(vc::Vec3{640.0f, 360.0f, -5.0f}, vc::Vec2{1280.0f, 720.0f});
    EXPECT_NEAR(p.y, 36.0f, 0.5f);
}

TEST(MissionMarker, follows_the_destination_each_frame_with_the_rounded_distance) {
    MissionScene t;
    vc::GameObject& spot = t.scene().create_object("Spot");
    spot.transform().set_position(vc::Vec3{0.0f, -2.5f, 20.5f});  // the offset lifts it to the eye line
    t.chain().set_destination(&spot);
    t.run();
    vc::UiElement& marker = *t.chain().myRectTransform;
    // The destination is 20.5 ahead; cutting off the fraction would show 20, so 21 proves the
    // rounding.
    EXPECT_EQ(t.chain().distance_to_destination->text, "21");
    EXPECT_NEAR(marker.anchored_position.x, 640.0f, 1.0f);
    EXPECT_NEAR(marker.anchored_position.y, 360.0f, 1.0f);
    spot.transform().set_position(vc::Vec3{0.0f, -2.5f, -30.0f});
    // The destination is moved without another set_destination call, so the marker can only follow
    // by reading its position every frame. Now behind the camera, it drops to the bottom of the
    // frame.
    t.run();
    EXPECT_NEAR(marker.anchored_position.y, 36.0f, 1.0f);
    EXPECT_EQ(t.chain().distance_to_destination->text, "30");
}

}  // namespace

namespace {

// What the story's canvas hands the renderer, by the drawn graphic's object name.
std::map<std::string, vc::UiDrawItem> drawn(MissionScene& t) {
    // Holds copies of the items of one draw list, so it must be built again after frames have run.
    // Items without a source are left out, and where two graphics share a name the later one wins.
    std::map<std::string, vc::UiDrawItem> out;
    for (const vc::UiDrawItem& item : t.scene().system<vc::UiSystem>().draw_list()) {
        if (item.source) out[item.source->game_object().name()] = item;
    }
    return out;
}

TEST(MissionScreens, the_star_image_shows_its_fill_and_the_marker_and_panels_are_drawn_when_shown) {
    MissionScene t;
    vc::GameObject& spot = t.scene().create_object("Spot");
    spot.transform().set_position(vc::Vec3{0.0f, 0.0f, 20.0f});
    t.chain().set_destination(&spot);
    t.ui.stars->set_fill_amount(0.6f);
    t.run();
    auto items = drawn(t);
    // Asserted before the lookups because operator[] on a map inserts a default item for a missing
    // name, which would hide the real cause.
    ASSERT_TRUE(items.count("Stars"));
    EXPECT_FLOAT_EQ(items["Stars"].fill_amount, 0.6f);
    EXPECT_EQ(items["Stars"].sprite, "mission_stars");
    EXPECT_TRUE(items.count("StarsBack"));
    // Compared with the centre of a 1280 x 720 screen; y grows upwards, so larger values mean the
    // upper right quarter.
    EXPECT_GT(items["Stars"].rect.min.x, 640.0f) << "top right";
    EXPECT_GT(items["Stars"].rect.min.y, 360.0f);
    EXPECT_TRUE(items.count("DestinationMarker"));
    EXPECT_FALSE(items.count("MissionPassedPanel"));
    t.chain().Mission_Complete();
    // The draw list is taken again only after a frame, so that the panel shown and the marker
    // hidden by the completion are in it.
    t.run();
    items = drawn(t);
    EXPECT_TRUE(items.count("MissionPassedPanel"));
    EXPECT_TRUE(items.count("PassedText"));
    EXPECT_FALSE(items.count("DestinationMarker"));
}

}  // namespace
