# The settings supplied with the build: outside services and the extra CA bundle.
# The program reads no environment variable or argument; these are its only configuration.
set(PELVANE_ALBUM_HOST "" CACHE STRING "Album service host, may carry :port (empty: requests fail quietly)")
set(PELVANE_WECHAT_OPEN_HOST "open.weixin.qq.com" CACHE STRING "WeChat open-platform host")
set(PELVANE_WECHAT_LONGPOLL_HOST "long.open.weixin.qq.com" CACHE STRING "WeChat open-platform long-poll host")
set(PELVANE_WECHAT_APPID "wx0000000000000000" CACHE STRING "Album service WeChat app id: wx and 16 hex digits")
set(PELVANE_UPDATE_URL "" CACHE STRING "Version page address (empty: no version check answer)")
set(PELVANE_CA_FILE "" CACHE FILEPATH "Extra CA bundle for TLS verification (empty: system store)")

foreach(setting PELVANE_ALBUM_HOST PELVANE_WECHAT_OPEN_HOST PELVANE_WECHAT_LONGPOLL_HOST
                PELVANE_WECHAT_APPID PELVANE_UPDATE_URL PELVANE_CA_FILE)
    if("${${setting}}" MATCHES "[\"\\\\\n]")
        message(FATAL_ERROR "${setting} must not hold a quote, a backslash or a line break")
    endif()
endforeach()

set(PELVANE_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/build_settings.h.in
               ${PELVANE_GENERATED_DIR}/build_settings.h @ONLY)
