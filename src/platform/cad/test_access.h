#pragma once
// For tests only: what can happen to the CAD program although no drawing command does it: the
// user closes the program, a start fails, an older program lacks a member.
#include <string>

#include "platform/cad/cad.h"

namespace yxsd::cad {

struct test_access {
  // The user closed the CAD program: a connection finds none running until one starts it again.
  // Connections that held it must attach or start anew.
  static void quit_application();
  // The next connection::start fails with this description.
  static void fail_next_start(const std::string& description);
  // Emulates an older program that lacks a member, by its automation name; calling it then
  // throws missing_member_error. The names: Visible, Caption, FullName, Documents, Add,
  // Activate, TextStyles, Layers, ActiveLayer, Blocks, SelectionSets, Select, CopyObjects,
  // AddLine, AddLightWeightPolyline, SetWidth, AddCircle, AddPoint, AddText, ScaleFactor,
  // StyleName, Rotation, VerticalAlignment, HorizontalAlignment, TextAlignmentPoint, Color,
  // LineWeight, InsertBlock, Regen, SendCommand.
  static void remove_member(application& app, const std::string& member);
};

}  // namespace yxsd::cad
