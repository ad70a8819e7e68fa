/*
 * The two request methods the network calls can send.
 */
#pragma once

enum class HttpMethod { Get, Post };
