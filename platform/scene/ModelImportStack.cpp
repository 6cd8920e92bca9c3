// ModelImportStack: a joined pthread with its stack size set, the body's exception carried back.
#include "scene/ModelImportStack.h"

#include <exception>
#include <pthread.h>

namespace {

// Lives on the stack of run(), which joins the thread before returning, so the thread's pointer to
// it stays valid.
struct Job {
  const std::function<void()>* body;
  std::exception_ptr error;
};

void* runJob(void* data) {
  Job& job = *static_cast<Job*>(data);
  try {
    (*job.body)();
  } catch (...) {
    // An exception leaving a thread's start function would end the program, so it is kept here for
    // run() to throw again.
    job.error = std::current_exception();
  }
  return nullptr;
}

}  // namespace

void ModelImportStack::run(const std::function<void()>& body, std::size_t bytes) {
  Job job{&body, nullptr};
  pthread_attr_t attributes;
  bool started = false;
  pthread_t thread;
  if (pthread_attr_init(&attributes) == 0) {
    started = pthread_attr_setstacksize(&attributes, bytes) == 0 &&
              pthread_create(&thread, &attributes, runJob, &job) == 0;
    pthread_attr_destroy(&attributes);
  }
  if (started)
    pthread_join(thread, nullptr);
  else
    runJob(&job);
  // Read only after the join, when the thread can no longer write it.
  if (job.error) std::rethrow_exception(job.error);
}
