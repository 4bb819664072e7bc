// vorne32-cfg: shows or patches the configuration block inside a built
// vorne32 executable (see config_tool.h).
#include "core/host/config_tool.h"

int main(int argc, char** argv) {
    return config_tool_run(argc, argv, stdout, stderr);
}
