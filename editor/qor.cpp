// The qor program: the chart editor.
#include <string>

#include "qor_interface.h"

int main(int argc, char** argv) {
  const std::string version = "1.2.5";
  OFD_editeur editor(argc, argv, version);
  editor.activation(argc, argv, version);
  return 0;
}
