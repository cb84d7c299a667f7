# shellcheck shell=bash
# cpp_sources: the project's own C++ files, NUL-separated (third-party code is not ours to format).
cpp_sources() {
    git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' \
        'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'tools/*.cpp'
}
