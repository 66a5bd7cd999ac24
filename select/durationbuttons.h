// The 44 duration buttons of the time selection dialog, one row each: the number in the
// button's name, its group, caption, left, top, width, place in the group's tab order, and its
// one effect. Rows stand in the order of creation; the groups' tab orders come from the column.
// Each row makes a button dxButtonN and its handler dxButtonNClick (declared in
// formselecttime.h, defined in formselecttime.cpp through this table). The handlers:
//   dxButton2Click, dxButton3Click, dxButton4Click, dxButton5Click, dxButton6Click, dxButton7Click,
//   dxButton8Click, dxButton9Click, dxButton10Click, dxButton11Click, dxButton12Click,
//   dxButton13Click, dxButton14Click, dxButton15Click, dxButton16Click, dxButton17Click,
//   dxButton18Click, dxButton19Click, dxButton20Click, dxButton21Click, dxButton22Click,
//   dxButton23Click, dxButton24Click, dxButton25Click, dxButton26Click, dxButton27Click,
//   dxButton28Click, dxButton29Click, dxButton30Click, dxButton31Click, dxButton32Click,
//   dxButton33Click, dxButton34Click, dxButton35Click, dxButton36Click, dxButton37Click,
//   dxButton38Click, dxButton39Click, dxButton40Click, dxButton41Click, dxButton42Click,
//   dxButton43Click, dxButton44Click, dxButton45Click
#pragma once

#define TIVORO_DURATION_BUTTONS(X)                                                                 \
    X(23, GroupBox1, "30초", 8, 32, 73, 0, SetSelectTime(0, 30))                                   \
    X(24, GroupBox1, "1분 30초", 88, 32, 73, 1, SetSelectTime(1, 30))                              \
    X(22, GroupBox1, "2분 30초", 168, 32, 73, 2, SetSelectTime(2, 30))                             \
    X(25, GroupBox1, "3분 30초", 248, 32, 73, 3, SetSelectTime(3, 30))                             \
    X(26, GroupBox1, "4분 30초", 328, 32, 73, 4, SetSelectTime(4, 30))                             \
    X(29, GroupBox1, "5분 30초", 8, 88, 73, 5, SetSelectTime(5, 30))                               \
    X(30, GroupBox1, "6분 30초", 88, 88, 73, 6, SetSelectTime(6, 30))                              \
    X(31, GroupBox1, "7분 30초", 168, 88, 73, 7, SetSelectTime(7, 30))                             \
    X(32, GroupBox1, "8분 30초", 248, 88, 73, 8, SetSelectTime(8, 30))                             \
    X(33, GroupBox1, "9분 30초", 328, 88, 73, 9, SetSelectTime(9, 30))                             \
    X(2, GroupBox2, "1분", 8, 16, 33, 0, SetSelectTime(1, 0))                                      \
    X(3, GroupBox2, "2분", 48, 16, 33, 1, SetSelectTime(2, 0))                                     \
    X(4, GroupBox2, "3분", 88, 16, 33, 2, SetSelectTime(3, 0))                                     \
    X(5, GroupBox2, "4분", 128, 16, 33, 3, SetSelectTime(4, 0))                                    \
    X(6, GroupBox2, "5분", 168, 16, 33, 4, SetSelectTime(5, 0))                                    \
    X(7, GroupBox2, "6분", 208, 16, 33, 5, SetSelectTime(6, 0))                                    \
    X(8, GroupBox2, "7분", 248, 16, 33, 6, SetSelectTime(7, 0))                                    \
    X(9, GroupBox2, "8분", 288, 16, 33, 7, SetSelectTime(8, 0))                                    \
    X(10, GroupBox2, "9분", 328, 16, 33, 8, SetSelectTime(9, 0))                                   \
    X(11, GroupBox2, "10분", 368, 16, 33, 9, SetSelectTime(10, 0))                                 \
    X(12, GroupBox2, "15분", 8, 56, 33, 10, SetSelectTime(15, 0))                                  \
    X(13, GroupBox2, "20분", 48, 56, 33, 11, SetSelectTime(20, 0))                                 \
    X(14, GroupBox2, "25분", 88, 56, 33, 12, SetSelectTime(25, 0))                                 \
    X(15, GroupBox2, "30분", 128, 56, 33, 13, SetSelectTime(30, 0))                                \
    X(16, GroupBox2, "35분", 168, 56, 33, 14, SetSelectTime(35, 0))                                \
    X(17, GroupBox2, "40분", 208, 56, 33, 15, SetSelectTime(40, 0))                                \
    X(18, GroupBox2, "45분", 248, 56, 33, 16, SetSelectTime(45, 0))                                \
    X(19, GroupBox2, "50분", 288, 56, 33, 17, SetSelectTime(50, 0))                                \
    X(20, GroupBox2, "55분", 328, 56, 33, 18, SetSelectTime(55, 0))                                \
    X(21, GroupBox2, "60분", 368, 56, 33, 19, SetSelectTime(60, 0))                                \
    X(38, GroupBox3, "70분", 8, 16, 41, 0, SetSelectTime(70, 0))                                   \
    X(39, GroupBox3, "80분", 56, 16, 41, 1, SetSelectTime(80, 0))                                  \
    X(40, GroupBox3, "90분", 104, 16, 41, 2, SetSelectTime(90, 0))                                 \
    X(41, GroupBox3, "100분", 152, 16, 41, 3, SetSelectTime(100, 0))                               \
    X(42, GroupBox3, "110분", 200, 16, 41, 4, SetSelectTime(110, 0))                               \
    X(43, GroupBox3, "2시간", 264, 16, 41, 5, SetSelectTime(120, 0))                               \
    X(44, GroupBox3, "3시간", 312, 16, 41, 6, SetSelectTime(180, 0))                               \
    X(45, GroupBox3, "4시간", 360, 16, 41, 7, SetSelectTime(240, 0))                               \
    X(36, GBoxSelect, "+5초", 120, 16, 41, 4, AddSelectTime(+5))                                   \
    X(37, GBoxSelect, "-5초", 168, 16, 41, 5, AddSelectTime(-5))                                   \
    X(27, GBoxSelect, "+10초", 216, 16, 41, 0, AddSelectTime(+10))                                 \
    X(34, GBoxSelect, "-10초", 264, 16, 41, 2, AddSelectTime(-10))                                 \
    X(28, GBoxSelect, "+30초", 312, 16, 41, 1, AddSelectTime(+30))                                 \
    X(35, GBoxSelect, "-30초", 360, 16, 41, 3, AddSelectTime(-30))
