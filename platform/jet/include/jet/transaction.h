#pragma once
// A workspace transaction that cannot be left open: it begins when made and
// rolls back when it goes out of scope without a commit.

#include "jet/engine.h"

namespace trv::jet {

class transaction {
public:
    explicit transaction(workspace& ws) : ws_(ws) { ws_.begin_trans(); }
    ~transaction() {
        if (open_) {
            try {
                ws_.rollback();
            } catch (...) {  // a closed workspace has rolled back already
            }
        }
    }
    transaction(const transaction&) = delete;
    transaction& operator=(const transaction&) = delete;

    void commit() {
        ws_.commit_trans();
        open_ = false;
    }

private:
    workspace& ws_;
    bool open_ = true;
};

}  // namespace trv::jet
