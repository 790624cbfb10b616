// The web edition's option225-text, run by Node on the real file system, as a
// native program is run: the same call with `node option225-text.js` in front.
#pragma once

#include "tests/support/program_run.h"

namespace testsupport {

inline ProgramCall web_text_call(ProgramCall call) {
    call.arguments.insert(call.arguments.begin(), OPTION225_WEB_TEXT);
    call.program = OPTION225_NODE;
    // Node reserves far more address space than it uses, for WebAssembly's
    // guard regions.
    call.address_space = 0;
    return call;
}

}  // namespace testsupport
