/*
 * Runs jobs in forked children and collects each one's text through a pipe of its own. The parent
 * tops up the running children to the worker limit, reads one child's pipe to its end, reaps one
 * finished child, and starts again until none is left. The map from pid to job index puts each
 * text in its job's slot, whatever order the children end in.
 */
#include "tools/forked_jobs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace course {

namespace {

std::string ReadAll(int fd) {
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace

std::vector<std::string> RunForked(int count, int workers, const std::function<std::string(int)>& job) {
    std::vector<std::string> results(static_cast<std::size_t>(count > 0 ? count : 0));
    struct Running {
        int index;
        int fd;
        std::string text;
    };
    std::map<pid_t, Running> running;
    int next = 0;
    std::fflush(nullptr);  // a child must not write the parent's buffered output again
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < workers) {
            int fds[2];
            if (pipe(fds) != 0) return results;
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                const std::string text = job(next);
                std::size_t done = 0;
                while (done < text.size()) {
                    const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
                    if (n <= 0) break;
                    done += static_cast<std::size_t>(n);
                }
                close(fds[1]);
                // `_exit` skips stdio's flush and the exit handlers inherited from the parent, so
                // the child's own output is flushed by hand.
                std::fflush(nullptr);
                _exit(0);
            }
            // ReadAll sees end of file only once every write end is closed, the parent's copy
            // included.
            close(fds[1]);
            // A failed fork passes its job over; the slot keeps its empty text.
            if (pid < 0) {
                close(fds[0]);
                ++next;
                continue;
            }
            running[pid] = {next++, fds[0], {}};
        }
        // Texts are short; the child's text is read whole before it is reaped.
        for (auto& [pid, r] : running) {
            (void)pid;
            // A child with more text than the pipe holds blocks in `write` until it is read, so
            // waiting for it first could hang both.
            if (r.fd >= 0) {
                r.text = ReadAll(r.fd);
                close(r.fd);
                r.fd = -1;
                break;
            }
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        auto it = running.find(done);
        if (it == running.end()) continue;
        // The child reaped may not be the one just read; its text then still sits in the pipe.
        if (it->second.fd >= 0) {
            it->second.text = ReadAll(it->second.fd);
            close(it->second.fd);
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) results[static_cast<std::size_t>(it->second.index)] = it->second.text;
        running.erase(it);
    }
    return results;
}

}  // namespace course
