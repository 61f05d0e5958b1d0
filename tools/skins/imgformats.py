"""Picture file writers and readers, standard library only.

Writers: 24-bit BMP, 256-colour GIF89a (own LZW coder, optional transparent
colour), baseline JPEG (4:4:4, standard Huffman tables) and PNG (for
previews).  Readers: BMP and GIF, used to check what the writers produced.

An RGB picture is (width, height, data) with data a bytes-like object of
width * height * 3 bytes, rows top to bottom.
"""

import math
import struct
import zlib

# ---------------------------------------------------------------- BMP


def write_bmp(path, width, height, rgb):
    row = width * 3
    pad = (4 - row % 4) % 4
    image_size = (row + pad) * height
    out = bytearray()
    out += b"BM"
    out += struct.pack("<IHHI", 14 + 40 + image_size, 0, 0, 14 + 40)
    # 2835 pixels per metre is 72 dpi; Windows tools write the same.
    out += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0,
                       image_size, 2835, 2835, 0, 0)
    for y in range(height - 1, -1, -1):
        line = rgb[y * row:(y + 1) * row]
        bgr = bytearray(row)
        bgr[0::3] = line[2::3]
        bgr[1::3] = line[1::3]
        bgr[2::3] = line[0::3]
        out += bgr
        out += b"\0" * pad
    with open(path, "wb") as f:
        f.write(out)


def read_bmp(path):
    """Reads an uncompressed 24-bit BMP; returns (width, height, rgb)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError("%s: not a BMP file" % path)
    (offset,) = struct.unpack_from("<I", data, 10)
    (hsize, width, height, planes, bpp, comp) = struct.unpack_from(
        "<IiiHHI", data, 14)
    if hsize < 40 or planes != 1 or bpp != 24 or comp != 0:
        raise ValueError("%s: not an uncompressed 24-bit BMP" % path)
    bottom_up = height > 0
    height = abs(height)
    row = width * 3
    stride = (row + 3) // 4 * 4
    if offset + stride * height > len(data):
        raise ValueError("%s: pixel data cut short" % path)
    rgb = bytearray(row * height)
    for i in range(height):
        y = height - 1 - i if bottom_up else i
        src = data[offset + i * stride: offset + i * stride + row]
        dst = y * row
        rgb[dst:dst + row:3] = src[2::3]
        rgb[dst + 1:dst + row:3] = src[1::3]
        rgb[dst + 2:dst + row:3] = src[0::3]
    return width, height, bytes(rgb)


# ---------------------------------------------------------------- PNG


def write_png(path, width, height, rgb):
    raw = bytearray()
    row = width * 3
    for y in range(height):
        raw.append(0)
        raw += rgb[y * row:(y + 1) * row]

    def chunk(kind, body):
        crc = zlib.crc32(kind + body) & 0xFFFFFFFF
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)

    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    out += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    out += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


# ---------------------------------------------------------------- GIF


def lzw_encode(indices, min_code_size=8):
    """GIF flavour of LZW: variable code width up to 12 bits, LSB first."""
    clear = 1 << min_code_size
    eoi = clear + 1
    out = bytearray()
    acc = 0
    nbits = 0

    def emit(code, width):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    width = min_code_size + 1
    next_code = eoi + 1
    table = {}
    emit(clear, width)
    it = iter(indices)
    try:
        prefix = next(it)
    except StopIteration:
        emit(eoi, width)
        if nbits:
            out.append(acc & 0xFF)
        return bytes(out)
    for c in it:
        key = (prefix << 8) | c
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        emit(prefix, width)
        table[key] = next_code
        next_code += 1
        # The decoder learns each entry one code later than the coder
        # makes it, so the width grows once the entry past the limit exists.
        if next_code == (1 << width) + 1 and width < 12:
            width += 1
        if next_code == 4096:
            emit(clear, width)
            table.clear()
            width = min_code_size + 1
            next_code = eoi + 1
        prefix = c
    emit(prefix, width)
    if next_code == (1 << width) and width < 12:
        width += 1
    emit(eoi, width)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def write_gif(path, width, height, palette, indices, transparent=None):
    """palette: list of up to 256 (r, g, b); indices: bytes, one per pixel."""
    pal = list(palette)[:256]
    while len(pal) < 256:
        pal.append((0, 0, 0))
    out = bytearray(b"GIF89a")
    # Global colour table of 256 entries, 8 bits of colour resolution.
    out += struct.pack("<HHBBB", width, height, 0xF7, 0, 0)
    for r, g, b in pal:
        out += bytes((r, g, b))
    if transparent is not None:
        out += bytes((0x21, 0xF9, 4, 0x01, 0, 0, transparent, 0))
    out += b","
    out += struct.pack("<HHHHB", 0, 0, width, height, 0)
    out.append(8)
    data = lzw_encode(indices, 8)
    for i in range(0, len(data), 255):
        block = data[i:i + 255]
        out.append(len(block))
        out += block
    out.append(0)
    out += b";"
    with open(path, "wb") as f:
        f.write(out)


def read_gif(path):
    """Decodes the first image of a GIF file.

    Returns dict(width, height, palette, indices, transparent).  Raises
    ValueError on anything malformed, so it doubles as a validator.
    """
    with open(path, "rb") as f:
        data = f.read()
    if data[:6] not in (b"GIF87a", b"GIF89a"):
        raise ValueError("%s: no GIF signature" % path)
    sw, sh, flags, _bg, _aspect = struct.unpack_from("<HHBBB", data, 6)
    pos = 13
    palette = []
    if flags & 0x80:
        n = 2 << (flags & 7)
        for i in range(n):
            palette.append(tuple(data[pos + 3 * i:pos + 3 * i + 3]))
        pos += 3 * n
    transparent = None
    while True:
        if pos >= len(data):
            raise ValueError("%s: no image before the end" % path)
        tag = data[pos]
        pos += 1
        if tag == 0x21:
            label = data[pos]
            pos += 1
            first = True
            while True:
                size = data[pos]
                pos += 1
                if size == 0:
                    break
                if label == 0xF9 and first and size >= 4:
                    if data[pos] & 1:
                        transparent = data[pos + 3]
                first = False
                pos += size
        elif tag == 0x2C:
            x, y, w, h, iflags = struct.unpack_from("<HHHHB", data, pos)
            pos += 9
            if iflags & 0x80:
                n = 2 << (iflags & 7)
                palette = [tuple(data[pos + 3 * i:pos + 3 * i + 3])
                           for i in range(n)]
                pos += 3 * n
            if iflags & 0x40:
                raise ValueError("%s: interlaced images are not expected" % path)
            if x + w > sw or y + h > sh:
                raise ValueError("%s: image outside the screen" % path)
            mcs = data[pos]
            pos += 1
            blocks = bytearray()
            while True:
                size = data[pos]
                pos += 1
                if size == 0:
                    break
                blocks += data[pos:pos + size]
                pos += size
            indices = lzw_decode(blocks, mcs, w * h)
            if data[pos:pos + 1] != b";":
                raise ValueError("%s: no trailer after the image" % path)
            for v in set(indices):
                if v >= len(palette):
                    raise ValueError("%s: index beyond the palette" % path)
            return dict(width=w, height=h, palette=palette,
                        indices=indices, transparent=transparent)
        elif tag == 0x3B:
            raise ValueError("%s: trailer before any image" % path)
        else:
            raise ValueError("%s: unknown block 0x%02x" % (path, tag))


def lzw_decode(data, min_code_size, count):
    clear = 1 << min_code_size
    eoi = clear + 1
    width = min_code_size + 1
    dictionary = [bytes((i,)) for i in range(clear)] + [b"", b""]
    out = bytearray()
    prev = None
    acc = 0
    nbits = 0
    pos = 0
    while True:
        while nbits < width:
            if pos >= len(data):
                raise ValueError("LZW data ends without an end code")
            acc |= data[pos] << nbits
            pos += 1
            nbits += 8
        code = acc & ((1 << width) - 1)
        acc >>= width
        nbits -= width
        if code == clear:
            width = min_code_size + 1
            dictionary = dictionary[:eoi + 1]
            prev = None
            continue
        if code == eoi:
            break
        if prev is None:
            if code >= clear:
                raise ValueError("LZW: first code is not a colour")
            entry = dictionary[code]
        elif code < len(dictionary):
            entry = dictionary[code]
            if len(dictionary) < 4096:
                dictionary.append(prev + entry[:1])
        elif code == len(dictionary):
            entry = prev + prev[:1]
            dictionary.append(entry)
        else:
            raise ValueError("LZW: code %d beyond the table" % code)
        out += entry
        prev = entry
        if len(dictionary) == (1 << width) and width < 12:
            width += 1
    if len(out) != count:
        raise ValueError("LZW: %d pixels decoded, %d expected" % (len(out), count))
    return bytes(out)


def quantize(width, height, rgb, colours=256, alpha=None):
    """Median cut over 5-bit colour bins.

    alpha: optional bytes-like, 0 marks a pixel that becomes the
    transparent index.  Returns (palette, indices, transparent).
    """
    n = width * height
    keep = colours - (1 if alpha is not None else 0)
    bins = {}
    for i in range(n):
        if alpha is not None and not alpha[i]:
            continue
        r, g, b = rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]
        key = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)
        e = bins.get(key)
        if e is None:
            bins[key] = [1, r, g, b]
        else:
            e[0] += 1
            e[1] += r
            e[2] += g
            e[3] += b
    entries = [(k, v[0], v[1] / v[0], v[2] / v[0], v[3] / v[0])
               for k, v in sorted(bins.items())]
    boxes = [entries]
    while len(boxes) < keep:
        best = None
        best_score = 0
        for bi, box in enumerate(boxes):
            if len(box) < 2:
                continue
            ranges = []
            for c in (2, 3, 4):
                lo = min(e[c] for e in box)
                hi = max(e[c] for e in box)
                ranges.append(hi - lo)
            count = sum(e[1] for e in box)
            score = max(ranges) * math.sqrt(count)
            if score > best_score:
                best_score = score
                best = (bi, 2 + ranges.index(max(ranges)))
        if best is None:
            break
        bi, c = best
        box = sorted(boxes[bi], key=lambda e: (e[c], e[0]))
        total = sum(e[1] for e in box)
        acc = 0
        cut = 1
        for j, e in enumerate(box):
            acc += e[1]
            if acc * 2 >= total:
                cut = max(1, min(len(box) - 1, j + 1))
                break
        boxes[bi:bi + 1] = [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        count = sum(e[1] for e in box)
        palette.append(tuple(int(round(sum(e[c] * e[1] for e in box) / count))
                             for c in (2, 3, 4)))
    lookup = {}
    # Each bin goes to its nearest palette colour, not just to its own box.
    for key, e in bins.items():
        r, g, b = e[1] / e[0], e[2] / e[0], e[3] / e[0]
        best = 0
        best_d = None
        for pi, (pr, pg, pb) in enumerate(palette):
            d = (pr - r) ** 2 * 3 + (pg - g) ** 2 * 4 + (pb - b) ** 2 * 2
            if best_d is None or d < best_d:
                best_d = d
                best = pi
        lookup[key] = best
    transparent = None
    if alpha is not None:
        transparent = len(palette)
        palette.append((255, 255, 255))
    indices = bytearray(n)
    for i in range(n):
        if alpha is not None and not alpha[i]:
            indices[i] = transparent
            continue
        r, g, b = rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]
        indices[i] = lookup[((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)]
    return palette, bytes(indices), transparent


# ---------------------------------------------------------------- JPEG

_ZIGZAG = [
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63]

_Q_LUM = [
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]

_Q_CHR = [
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32

_DC_LUM_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
_DC_CHR_BITS = [0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0]
_DC_VALS = list(range(12))
_AC_LUM_BITS = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D]
_AC_LUM_VALS = bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f0"
    "2433627282090a161718191a25262728292a3435363738393a43444546474849"
    "4a535455565758595a636465666768696a737475767778797a83848586878889"
    "8a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5"
    "c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8"
    "f9fa")
_AC_CHR_BITS = [0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77]
_AC_CHR_VALS = bytes.fromhex(
    "00010203110405213106124151076171"
    "1322328108144291a1b1c109233352f0"
    "156272d10a162434e125f11718191a26"
    "2728292a35363738393a434445464748"
    "494a535455565758595a636465666768"
    "696a737475767778797a828384858687"
    "88898a92939495969798999aa2a3a4a5"
    "a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3"
    "c4c5c6c7c8c9cad2d3d4d5d6d7d8d9da"
    "e2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8"
    "f9fa")


def _huff_codes(bits, vals):
    codes = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[vals[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


def _scaled_quant(table, quality):
    quality = max(1, min(100, quality))
    scale = 5000 // quality if quality < 50 else 200 - quality * 2
    return [max(1, min(255, (q * scale + 50) // 100)) for q in table]


_COS = [[(math.sqrt(0.5) if u == 0 else 1.0) * 0.5 *
         math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)]
        for u in range(8)]


def _fdct(block):
    tmp = [0.0] * 64
    for y in range(8):
        row = block[y * 8:y * 8 + 8]
        for u in range(8):
            c = _COS[u]
            tmp[y * 8 + u] = sum(c[x] * row[x] for x in range(8))
    out = [0.0] * 64
    for u in range(8):
        col = [tmp[y * 8 + u] for y in range(8)]
        for v in range(8):
            c = _COS[v]
            out[v * 8 + u] = sum(c[y] * col[y] for y in range(8))
    return out


class _BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, code, length):
        self.acc = (self.acc << length) | code
        self.n += length
        while self.n >= 8:
            self.n -= 8
            byte = (self.acc >> self.n) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)


def _magnitude(v):
    a = abs(v)
    size = a.bit_length()
    bits = v if v >= 0 else v + (1 << size) - 1
    return size, bits


def write_jpeg(path, width, height, rgb, quality=90):
    qy = _scaled_quant(_Q_LUM, quality)
    qc = _scaled_quant(_Q_CHR, quality)
    dc_codes = [_huff_codes(_DC_LUM_BITS, _DC_VALS),
                _huff_codes(_DC_CHR_BITS, _DC_VALS)]
    ac_codes = [_huff_codes(_AC_LUM_BITS, _AC_LUM_VALS),
                _huff_codes(_AC_CHR_BITS, _AC_CHR_VALS)]
    planes = [[0.0] * (width * height) for _ in range(3)]
    for i in range(width * height):
        r, g, b = rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]
        planes[0][i] = 0.299 * r + 0.587 * g + 0.114 * b - 128
        planes[1][i] = -0.168736 * r - 0.331264 * g + 0.5 * b
        planes[2][i] = 0.5 * r - 0.418688 * g - 0.081312 * b
    bw = _BitWriter()
    last_dc = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for comp in range(3):
                plane = planes[comp]
                block = [0.0] * 64
                for y in range(8):
                    sy = min(by + y, height - 1) * width
                    for x in range(8):
                        block[y * 8 + x] = plane[sy + min(bx + x, width - 1)]
                coef = _fdct(block)
                q = qy if comp == 0 else qc
                zz = [int(round(coef[_ZIGZAG[k]] / q[_ZIGZAG[k]]))
                      for k in range(64)]
                t = 0 if comp == 0 else 1
                diff = zz[0] - last_dc[comp]
                last_dc[comp] = zz[0]
                size, bits = _magnitude(diff)
                bw.put(*dc_codes[t][size])
                if size:
                    bw.put(bits, size)
                run = 0
                for k in range(1, 64):
                    v = zz[k]
                    if v == 0:
                        run += 1
                        continue
                    while run > 15:
                        bw.put(*ac_codes[t][0xF0])
                        run -= 16
                    size, bits = _magnitude(v)
                    bw.put(*ac_codes[t][(run << 4) | size])
                    bw.put(bits, size)
                    run = 0
                if run:
                    bw.put(*ac_codes[t][0x00])
    bw.flush()

    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body

    out = bytearray(b"\xFF\xD8")
    out += segment(0xE0, b"JFIF\0" + struct.pack(">BBBHHBB", 1, 1, 1, 72, 72, 0, 0))
    out += segment(0xDB, bytes([0]) + bytes(qy[_ZIGZAG[k]] for k in range(64)))
    out += segment(0xDB, bytes([1]) + bytes(qc[_ZIGZAG[k]] for k in range(64)))
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) +
                   bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for cls_id, bits, vals in ((0x00, _DC_LUM_BITS, _DC_VALS),
                               (0x10, _AC_LUM_BITS, _AC_LUM_VALS),
                               (0x01, _DC_CHR_BITS, _DC_VALS),
                               (0x11, _AC_CHR_BITS, _AC_CHR_VALS)):
        out += segment(0xC4, bytes([cls_id]) + bytes(bits) + bytes(vals))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += bw.out
    out += b"\xFF\xD9"
    with open(path, "wb") as f:
        f.write(out)


def check_jpeg(path):
    """Walks the marker segments of a baseline JPEG; returns (width, height)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"\xFF\xD8" or data[-2:] != b"\xFF\xD9":
        raise ValueError("%s: no SOI/EOI markers" % path)
    pos = 2
    size = None
    while pos < len(data):
        if data[pos] != 0xFF:
            raise ValueError("%s: marker expected at %d" % (path, pos))
        marker = data[pos + 1]
        (length,) = struct.unpack_from(">H", data, pos + 2)
        if marker == 0xC0:
            _p, h, w, _n = struct.unpack_from(">BHHB", data, pos + 4)
            size = (w, h)
        if marker == 0xDA:
            return size
        pos += 2 + length
    raise ValueError("%s: no scan" % path)
