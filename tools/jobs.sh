# Sourced by the build scripts: the number of parallel build and test jobs in $jobs, from JOBS,
# else CMAKE_BUILD_PARALLEL_LEVEL, else every processor.
jobs="${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS (or CMAKE_BUILD_PARALLEL_LEVEL) wants a number of jobs from 1 up, not '$jobs'" >&2
  exit 2
fi
