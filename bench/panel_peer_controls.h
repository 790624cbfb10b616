// Written by make-peer-tables from the bundled sample on 2026-12-13; do not
// edit (a test compares it with what make-peer-tables writes).
// clang-format off
#pragma once

#include "bench/panel_peer.h"

namespace panelpeer {

// Name, caption, background and size in pixels, in the order of Window's members. The background
// must be a real colour, because build_window converts it without looking for kNoColour. The size
// has to hold the controls, which are placed without a layout: the lowest, Label8(2), ends at 582
// + 19 = 601 of 617, and the rightmost, Label7(0) and Label7(1), end at 402 + 367 = 769 of 820. A
// change made here by hand fails the comparison, so change what the tool reads and run it again.
inline constexpr Window kWindow{"frm225option", "日経２２５オプションルミカ", 0xC0FFC0, 820, 617};

// After the tooltip come left, top, width and height. The sample's close of 39520 runs through the
// texts: 15% above is 45448, 7% above is 42286.4, shown as 42287, and 3% of it is 1185.6, shown as
// 1186. The call strikes shown are the next multiples of 250 above their levels, 42287 giving
// 42500; the put strikes are the next below, 36754 giving 36750. The days left, 26, 61 and 89,
// count from 2026-12-13, not from the close. Command1 is the first Button row and so gets the
// focus; moving Command2 before it would change that.
inline constexpr Control kControls[] = {
    {Kind::Picture, "Image1", "", "", 18, -6, 724, 120, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ":/peer/banner.png"},
    {Kind::Picture, "Image2", "", "", 198, 30, 373, 34, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ":/peer/title.png"},
    {Kind::Label, "Label1(0)", "15%上", "", 96, 132, 55, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label2(0)", "45448", "", 174, 132, 169, 25, Qt::AlignHCenter, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label3(0)", "コール    45500", "", 366, 132, 175, 25, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label6(2)", "狙える権利行使価格帯", "", 552, 132, 175, 19, Qt::AlignLeft, {false, 11.25, true}, 0xE0E0E0, 0x000000, ""},
    {Kind::Label, "Label1(1)", "10%上", "", 96, 168, 55, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label2(1)", "43472", "", 174, 168, 169, 25, Qt::AlignHCenter, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label3(1)", "コール    43500", "", 366, 168, 175, 25, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label6(3)", "狙える権利行使価格帯", "", 552, 168, 175, 19, Qt::AlignLeft, {false, 11.25, true}, 0xE0E0E0, 0x000000, ""},
    {Kind::Label, "Label1(2)", "7%上", "", 96, 204, 55, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label2(2)", "42287", "", 174, 204, 169, 25, Qt::AlignHCenter, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label3(2)", "コール    42500", "", 366, 204, 175, 25, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label6(0)", "警告　接近しすぎ", "", 552, 204, 169, 19, Qt::AlignLeft, {false, 14.25, true}, 0xFFFF00, 0xFF0000, ""},
    {Kind::Label, "Label1(3)", "日経平均", "", 96, 240, 85, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label2(3)", "2026年12月11日付終値", "", 204, 240, 217, 25, Qt::AlignHCenter, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::TextBox, "Text1", "39520", "手入力で変更出来ます。", 444, 240, 103, 25, Qt::AlignHCenter, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label3(3)", "円", "", 546, 240, 31, 25, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Button, "Command1", "手動算出", "再計算します。", 594, 240, 103, 25, Qt::AlignHCenter, {true, 12.0, true}, 0xC0FFFF, kNoColour, ""},
    {Kind::Label, "Label1(4)", "7%下", "", 96, 276, 55, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label2(4)", "36754", "", 174, 276, 169, 25, Qt::AlignHCenter, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label3(4)", "プット    36750", "", 366, 276, 175, 25, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label6(1)", "警告　接近しすぎ", "", 552, 276, 169, 19, Qt::AlignLeft, {false, 14.25, true}, 0xFFFF00, 0xFF0000, ""},
    {Kind::Label, "Label1(5)", "10%下", "", 96, 312, 55, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label2(5)", "35568", "", 174, 312, 169, 25, Qt::AlignHCenter, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label3(5)", "プット    35500", "", 366, 312, 175, 25, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label6(4)", "狙える権利行使価格帯", "", 552, 312, 175, 19, Qt::AlignLeft, {false, 11.25, true}, 0xE0E0E0, 0x000000, ""},
    {Kind::Label, "Label1(6)", "20%下", "", 96, 348, 55, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label2(6)", "31616", "", 174, 348, 169, 25, Qt::AlignHCenter, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label3(6)", "プット    31500", "", 366, 348, 175, 25, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label6(5)", "狙える権利行使価格帯", "", 552, 348, 175, 19, Qt::AlignLeft, {false, 11.25, true}, 0xE0E0E0, 0x000000, ""},
    {Kind::Button, "Command2", "オプションチャート画面", "", 522, 384, 199, 55, Qt::AlignHCenter, {true, 14.25, true}, 0xFF9DE9, kNoColour, ""},
    {Kind::Label, "Label4(0)", "2026年12月11日付終値から起算し", "", 96, 414, 331, 25, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label4(1)", "3%の変動幅は", "", 96, 450, 145, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label5(0)", "1186円", "", 258, 450, 73, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label7(0)", "＜参考＞総合指数（週足）55ポイント", "", 402, 450, 367, 25, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label4(2)", "5%の変動幅は", "", 96, 486, 145, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label5(1)", "1976円", "", 258, 486, 73, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label7(1)", "　　　　トレンド（週足）Ｖ", "", 402, 486, 367, 25, Qt::AlignLeft, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label4(3)", "10%の変動幅は", "", 96, 522, 145, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label5(2)", "3952円", "", 258, 522, 73, 25, Qt::AlignRight, {false, 14.25, true}, kNoColour, kNoColour, ""},
    {Kind::Label, "Label8(0)", "当限SQまで残り     26日です。", "SQ日は2027/01/08です。", 432, 522, 331, 19, Qt::AlignLeft, {false, 14.25, true}, 0xFFE0C0, kNoColour, ""},
    {Kind::Label, "Label8(1)", "翌限月SQまで残り   61日です。", "SQ日は2027/02/12です。", 432, 552, 331, 19, Qt::AlignLeft, {false, 14.25, true}, 0xFFE0C0, kNoColour, ""},
    {Kind::Label, "Label8(2)", "翌々限月SQまで残り 89日です。", "SQ日は2027/03/12です。", 432, 582, 331, 19, Qt::AlignLeft, {false, 14.25, true}, 0xFFE0C0, kNoColour, ""},
};

}  // namespace panelpeer
