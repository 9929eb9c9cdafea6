#pragma once
// Control ids of the exerciser's rows (template 322), shared by the template and the dialog.
#include <array>

namespace resources {

struct ExerciserRowIds {
    int type;
    int id;
    int dlc;
    std::array<int, 8> data; // data bytes 1 to 8
    int reset;
    int send;
    int interval;
    int autoSend;
};

// Row n (1 to 4) at index n - 1, which is also the device's periodic slot of the row.
inline constexpr std::array<ExerciserRowIds, 4> kExerciserRows{{
    {1058, 1059, 1062, {1060, 1079, 1080, 1081, 1082, 1083, 1084, 1010}, 1016, 1075, 1005, 1015},
    {1063, 1064, 1065, {1066, 1085, 1086, 1087, 1088, 1089, 1090, 1011}, 1018, 1076, 1006, 1017},
    {1067, 1068, 1069, {1070, 1091, 1092, 1093, 1094, 1095, 1096, 1012}, 1020, 1077, 1007, 1019},
    {1071, 1072, 1073, {1074, 1097, 1098, 1099, 1100, 1101, 1102, 1013}, 1022, 1078, 1008, 1021},
}};

inline constexpr int IDC_EXERCISER_ADVANCED = 1061;
inline constexpr int IDC_EXERCISER_SET = 1109;

} // namespace resources
