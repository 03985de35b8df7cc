// The translation unit the shared precompiled headers are made for; it holds no code.
