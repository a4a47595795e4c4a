#!/usr/bin/env python3
"""Draws the three glyph tables at 4x as one PNG chart (python3 chart.py OUT.png), to look at."""
import os, zlib, struct, sys
def load(path):
    glyphs={}; cur=None
    for line in open(path,encoding='utf-8'):
        line=line.rstrip('\n')
        if line.startswith('0x'): cur=int(line[2:4],16); glyphs[cur]=[]; continue
        if not line or line.startswith('# '): cur=None if not line else cur; continue
        if cur is not None: glyphs[cur].append(line)
    return glyphs
fonts=[load(os.path.join(os.path.dirname(os.path.abspath(__file__)), '%s.txt' % n)) for n in ('standard','bold','large')]
Z=4; rows=[]
# layout: for each font, 7 lines of 32 chars
lines=[]
for g in fonts:
    for start in range(0x20,0x100,32):
        lines.append([g.get(c) for c in range(start,start+32)])
    lines.append(None)
W=max(sum(len(x[0]) if x else 0 for x in l)+32*2 for l in lines if l)
img=[]
for l in lines:
    if l is None:
        img += [[255]*W for _ in range(6)]; continue
    h=max(len(x) for x in l if x)
    for y in range(h):
        row=[]
        for x in l:
            if not x: continue
            row += [0 if ch=='#' else 255 for ch in x[y]] + [200,255]
        row += [255]*(W-len(row)); img.append(row)
    img += [[255]*W for _ in range(2)]
H=len(img)
raw=b''.join(b'\x00'+bytes([v for v in r for _ in range(Z)])*1 for r in img for _ in range(Z))
def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)
png=b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',W*Z,H*Z,8,0,0,0,0))+chunk(b'IDAT',zlib.compress(raw))+chunk(b'IEND',b'')
open(sys.argv[1],'wb').write(png)
